/*
 * Joins the configured tool items to the bar's buttons. Registration reads the items from
 * ConfigProxy, so that proxy has to be registered first; without it, a view or a tool section, no
 * bar is filled and no listener is added.
 */
#include "physics/mediator/ToolsGroupMediator.h"

#include "physics/model/ConfigProxy.h"
#include "platform/mvc/Facade.h"

namespace physics {

ToolsGroupMediator::ToolsGroupMediator(std::shared_ptr<ToolsGroupView> view)
    : Mediator(NAME), view_(std::move(view)) {}

void ToolsGroupMediator::onRegister() {
  auto config = facade().retrieveProxy<ConfigProxy>(ConfigProxy::NAME);
  if (!config || !view_) return;
  auto items = config->getToolsData();
  if (!items) return;
  view_->setData(*items);
  // The button group's listener holds only a weak reference, so it does not keep the mediator
  // alive; the lock does so while onTriggered runs.
  std::weak_ptr<Mediator> weak = shared_from_this();
  view_->btnGroup->addEventListener("triggered", [weak, this](platform::display::Event& e) {
    if (auto self = weak.lock()) onTriggered(e.data());
  });
}

std::shared_ptr<platform::ui::Button> ToolsGroupMediator::getButtonViewByName(const std::string& name) const {
  return view_ ? view_->buttonByName(name) : nullptr;
}

void ToolsGroupMediator::onTriggered(const platform::core::Body& data) {
  auto item = data.object<ToolItemVO>();
  if (!item) return;
  item->view = getButtonViewByName(item->name);
  sendNotification(item->executeCommandStr, item, item->type);
  item->view = nullptr;
}

}  // namespace physics
