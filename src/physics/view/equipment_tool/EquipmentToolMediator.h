#pragma once
// EquipmentToolMediator ("EquipmentToolMediator"): builds the toolbox panel
// from the frame configuration's tab labels when registered, sends every
// change of the selected tab as "equipment_tool_tab_bar_change" (body: the
// tab bar), and refreshes the grids on
// "UPDATE_EQUIPMENT_TOOL_NAVIGATION_SENIOR". The tab command reaches the
// panel's operations through it.

#include <memory>
#include <string>
#include <vector>

#include "physics/view/equipment_tool/EquipmentToolView.h"
#include "platform/mvc/Mediator.h"

namespace physics {

class EquipmentToolMediator : public platform::mvc::Mediator {
 public:
  static constexpr const char* NAME = "EquipmentToolMediator";

  explicit EquipmentToolMediator(std::shared_ptr<EquipmentToolView> view)
      : Mediator(NAME), view_(std::move(view)) {}

  // Registers a mediator over `view` on the lab's bus, giving the panel the
  // GPU root's top-level and under-level layers first (the bench's
  // mediator does this at start-up; tests call it directly).
  static std::shared_ptr<EquipmentToolMediator> registerOver(
      std::shared_ptr<EquipmentToolView> view,
      std::weak_ptr<platform::display::DisplayObjectContainer> topLevel,
      std::weak_ptr<platform::display::DisplayObjectContainer> underLevel);

  const std::shared_ptr<EquipmentToolView>& view() const { return view_; }

  void showBasicNavi() { view_->showBasicNavi(); }
  void showSeniorNavi() { view_->showSeniorNavi(); }
  void showAssistNavi() { view_->showAssistNavi(); }
  void showToolScrollContainer() { view_->showToolScrollContainer(); }
  void toggleHideButton() { view_->toggleHideButton(); }

  std::vector<std::string> listNotificationInterests() const override;
  void handleNotification(const platform::mvc::Notification& note) override;
  void onRegister() override;

 private:
  std::shared_ptr<EquipmentToolView> view_;
};

}  // namespace physics
