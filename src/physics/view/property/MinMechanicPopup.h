#pragma once
// MinMechanicPopup: the property panel of a mechanics apparatus whose own
// popup class is not in the class registry: two buttons, Delete (the
// apparatus leaves the bench with an undo snapshot) and Reset (its body
// takes the material values it was built with). The bench mediator makes
// one per popup class name and shows it in a callout on the apparatus.

#include <memory>

#include "physics/interfaces/IMechanicPropertySet.h"
#include "platform/display/Sprite.h"
#include "platform/ui/Button.h"

namespace physics {

class MinMechanicPopup : public platform::display::Sprite, public IMechanicPropertySet {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.physics.view.property::MinMechanicPopup";
  // Button size and the gap around and between them, units.
  static constexpr double kButtonW = 160, kButtonH = 60, kGap = 12;

  static std::shared_ptr<MinMechanicPopup> create();

  platform::display::DisplayObject& propertyView() override { return *this; }
  std::shared_ptr<EquipmentShell> currentEquipmentShell() const override { return shell_.lock(); }
  void setCurrentEquipmentShell(std::shared_ptr<EquipmentShell> shell) override { shell_ = shell; }
  // The popup is sized by its buttons; the callout places it.
  double bgW() const override { return 0; }
  double bgH() const override { return 0; }
  bool direction() const override { return true; }
  void setDirection(bool) override {}
  std::shared_ptr<platform::display::DisplayObject> callout() const override { return callout_.lock(); }
  void setCallout(std::shared_ptr<platform::display::DisplayObject> callout) override { callout_ = callout; }

  const std::shared_ptr<platform::ui::Button>& deleteButton() const { return delete_; }
  const std::shared_ptr<platform::ui::Button>& resetButton() const { return reset_; }

  // What the two buttons do.
  void deleteApparatus();
  void resetApparatus();

 private:
  MinMechanicPopup() = default;
  void build();
  void closeCallout();

  std::weak_ptr<EquipmentShell> shell_;
  std::weak_ptr<platform::display::DisplayObject> callout_;
  std::shared_ptr<platform::ui::Button> delete_, reset_;
};

}  // namespace physics
