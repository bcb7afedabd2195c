/*
 * Connects the toolbox panel to the lab's notifications. registerOver() hands the view its layers
 * and registers the mediator; onRegister() then sizes and initialises the view and attaches its
 * listeners. Afterwards handleNotification() feeds catalogues to whichever of the three grids
 * exist.
 */
#include "physics/view/equipment_tool/EquipmentToolMediator.h"

#include "physics/PhysicsFacade.h"
#include "physics/data/AppStr.h"
#include "physics/model/ConfigProxy.h"
#include "physics/model/PhysicsDataProxy.h"
#include "platform/display/TouchEvent.h"

namespace physics {

using platform::display::TouchEvent;
using platform::display::TouchPhase;

std::shared_ptr<EquipmentToolMediator> EquipmentToolMediator::registerOver(
    std::shared_ptr<EquipmentToolView> view,
    std::weak_ptr<platform::display::DisplayObjectContainer> topLevel,
    std::weak_ptr<platform::display::DisplayObjectContainer> underLevel) {
  // The layers go in before registration, so the view has them when onRegister() calls init().
  view->setLayers(std::move(topLevel), std::move(underLevel));
  auto mediator = std::make_shared<EquipmentToolMediator>(std::move(view));
  PhysicsFacade::getInstance().registerMediator(mediator);
  // Looked up by NAME, so the caller gets the mediator the facade actually holds.
  return PhysicsFacade::getInstance().retrieveMediator<EquipmentToolMediator>(NAME);
}

std::vector<std::string> EquipmentToolMediator::listNotificationInterests() const {
  return {AppStr::UPDATE_EQUIPMENT_TOOL_NAVIGATION_SENIOR};
}

void EquipmentToolMediator::handleNotification(const platform::mvc::Notification& note) {
  if (note.getName() != AppStr::UPDATE_EQUIPMENT_TOOL_NAVIGATION_SENIOR) return;
  // A catalogue text in the body replaces the grids' items; otherwise they
  // are built again from the held catalogue.
  std::shared_ptr<pugi::xml_document> catalogue;
  const auto& body = note.getBody().value();
  if (body.isString() || body.type() == platform::core::Value::Type::Xml) {
    auto doc = std::make_shared<pugi::xml_document>();
    const std::string text = body.toString();
    // load_buffer copies the text, so the local string may go. A text that fails to parse leaves
    // catalogue null, and the grids fall back to the held one.
    if (doc->load_buffer(text.data(), text.size())) catalogue = doc;
  }
  for (EquipmentToolNavigationAbstract* grid :
       {static_cast<EquipmentToolNavigationAbstract*>(view_->equipmentToolNavigationBasic().get()),
        static_cast<EquipmentToolNavigationAbstract*>(view_->equipmentToolNavigationSenior().get()),
        static_cast<EquipmentToolNavigationAbstract*>(view_->equipmentToolNavigationAssist().get())})
    if (grid) grid->setCatalogue(catalogue ? catalogue : PhysicsDataProxy::EXPERIMENT_XML());
}

void EquipmentToolMediator::onRegister() {
  auto& facade = PhysicsFacade::getInstance();
  auto config = facade.retrieveProxy<ConfigProxy>(ConfigProxy::NAME);
  if (!config) config = std::make_shared<ConfigProxy>();
  std::vector<platform::core::Value> labels = config->getEquipmentToolTabBarCollection();

  // Without tab labels the panel has no header: hh takes the full height and the bar that init()
  // made leaves the display list.
  if (labels.empty()) {
    view_->headHeight = 0;
    view_->hh = AppStr::H();
    view_->init();
    if (auto& bar = view_->tabBar(); bar && bar->parent()) bar->parent()->removeChild(bar.get());
    view_->equipmentToolNavigationBasic()->setHeight(view_->hh - EquipmentToolView::kTabHeightBeforeBuild);
  } else {
    view_->hh = AppStr::H() - AppStr::HEADER_VIEW_HEIGHT() - view_->headHeight;
    view_->init();
    // The bar stores this listener, so a strong capture would make the bar own itself.
    std::weak_ptr<platform::ui::TabBar> bar = view_->tabBar();
    view_->tabBar()->addEventListener(platform::display::Event::CHANGE, [bar](platform::display::Event&) {
      if (auto b = bar.lock())
        PhysicsFacade::getInstance().sendNotification(AppStr::EQUIPMENT_TOOL_TAB_BAR_CHANGE_COMMAND, b);
    });
    // The listener is already attached, so a CHANGE raised by filling the bar or selecting the
    // first tab is sent on as well.
    std::vector<platform::core::Body> items(labels.begin(), labels.end());
    view_->tabBar()->setDataProvider(std::move(items));
    view_->tabBar()->setSelectedIndex(0);
  }

  std::weak_ptr<EquipmentToolView> weak = view_;
  auto& area = view_->hideButtonClickArea();
  area->addEventListener(TouchEvent::TOUCH, [weak, a = area.get()](platform::display::Event& e) {
    auto& touch = static_cast<TouchEvent&>(e);
    // Reacts to the press alone, so one touch toggles the panel once, without waiting for the
    // release.
    if (touch.getTouch(*a, TouchPhase::Began))
      if (auto v = weak.lock()) v->toggleHideButton();
  });
}

}  // namespace physics
