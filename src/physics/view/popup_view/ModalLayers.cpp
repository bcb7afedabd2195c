/*
 * Keeps the set of open modals and blocks touches on the layer beneath while that set is not
 * empty. opened() and closed() change the set and then call apply(). Both layers come from
 * setLayers() while those objects live, otherwise from the main root.
 */
#include "physics/view/popup_view/ModalLayers.h"

#include "physics/PhysicsFacade.h"
#include "physics/view/GpuRoot.h"
#include "physics/view/alert/AlertViewCommand.h"
#include "physics/view/popup_view/PopupViewAbstract.h"
#include "platform/core/Context.h"

namespace physics {

using platform::display::DisplayObjectContainer;

ModalLayers::State& ModalLayers::state() { return platform::core::Context::current().instance<State>(); }

std::shared_ptr<DisplayObjectContainer> ModalLayers::top() {
  // Held weakly, so a destroyed layer falls through to the root's own; without a root the result
  // is null.
  if (auto layer = state().top.lock()) return layer;
  auto root = PhysicsFacade::getInstance().gpuMain.lock();
  return root ? root->topLevelContainer : nullptr;
}

std::shared_ptr<DisplayObjectContainer> ModalLayers::under() {
  if (auto layer = state().under.lock()) return layer;
  auto root = PhysicsFacade::getInstance().gpuMain.lock();
  return root ? root->underLevelContainer : nullptr;
}

std::vector<std::shared_ptr<PopupViewAbstract>> ModalLayers::getPopupViewAbstractArray() {
  std::vector<std::shared_ptr<PopupViewAbstract>> popups;
  if (auto layer = top())
    for (const auto& child : layer->children())
      if (auto popup = std::dynamic_pointer_cast<PopupViewAbstract>(child)) popups.push_back(popup);
  return popups;
}

std::vector<std::string> ModalLayers::openNames() {
  std::vector<std::string> names;
  for (const auto& popup : getPopupViewAbstractArray()) names.push_back(popup->className());
  // The alert, if there is one, is listed after the popups.
  if (auto alert = AlertViewCommand::alertViewAbstract()) names.push_back(alert->type);
  return names;
}

void ModalLayers::setLayers(std::shared_ptr<DisplayObjectContainer> top,
                            std::shared_ptr<DisplayObjectContainer> under) {
  state().top = top;
  state().under = under;
}

void ModalLayers::opened(const void* modal) {
  // The address serves only as a key: opening the same modal twice counts once, and one closed()
  // removes it.
  state().open.insert(modal);
  apply();
}

void ModalLayers::closed(const void* modal) {
  state().open.erase(modal);
  apply();
}

void ModalLayers::apply() {
  // With two modals open, closing one leaves the layer blocked; closing the second frees it.
  if (auto layer = under()) layer->setTouchable(state().open.empty());
}

}  // namespace physics
