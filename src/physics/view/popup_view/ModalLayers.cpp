#include "physics/view/popup_view/ModalLayers.h"

#include "platform/core/Context.h"

namespace physics {

using platform::display::DisplayObjectContainer;

ModalLayers::State& ModalLayers::state() { return platform::core::Context::current().instance<State>(); }

std::shared_ptr<DisplayObjectContainer> ModalLayers::top() { return state().top.lock(); }

std::shared_ptr<DisplayObjectContainer> ModalLayers::under() { return state().under.lock(); }

void ModalLayers::setLayers(std::shared_ptr<DisplayObjectContainer> top,
                            std::shared_ptr<DisplayObjectContainer> under) {
  state().top = top;
  state().under = under;
}

void ModalLayers::opened(const void* modal) {
  state().open.insert(modal);
  apply();
}

void ModalLayers::closed(const void* modal) {
  state().open.erase(modal);
  apply();
}

int ModalLayers::openCount() { return int(state().open.size()); }

void ModalLayers::apply() {
  if (auto layer = under()) layer->setTouchable(state().open.empty());
}

}  // namespace physics
