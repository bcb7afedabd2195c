#pragma once
// MinPropertySet: the panel of an apparatus that names no panel of its own:
// one Delete label in a row (gap 30, margin 30 on every side). A touch that
// ends on it takes the bound apparatus off the bench with the delete sound
// and unbinds the panel, so a second tap in the same callout removes nothing.

#include <functional>
#include <memory>
#include <string>

#include "physics/interfaces/IPropertySet.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollContainer.h"

namespace physics {

class MinPropertySet : public platform::ui::ScrollContainer, public IPropertySet {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.physics.view.property::MinPropertySet";
  // Gap between the items and margin inside the panel, units.
  static constexpr double kGap = 30, kPadding = 30;
  // The Delete label's text size (units) and opacity.
  static constexpr double kFontSize = 30, kLabelAlpha = 0.4;

  static std::shared_ptr<MinPropertySet> create();

  platform::display::DisplayObject& propertyView() override { return *this; }
  std::shared_ptr<EquipmentShell> currentEquipmentShell() const override { return shell_.lock(); }
  // Only stores the shell.
  void setCurrentEquipmentShell(std::shared_ptr<EquipmentShell> shell) override { shell_ = shell; }
  // The panel has no background of its own: the callout draws it.
  double bgW() const override { return 0; }
  double bgH() const override { return 0; }
  bool direction() const override { return true; }
  void setDirection(bool) override {}

  const std::shared_ptr<platform::ui::Label>& deleteLabel() const { return delete_; }
  // What a tap on Delete does: the delete sound, "DEL_ONE_EQUIPMENT" with
  // the bound shell (nothing sent without one), then no shell is bound.
  void deleteApparatus();

  // Plays a sound by name; empty: the resource manager's sound. Held in the
  // Context, so a reset empties it.
  static std::function<void(const std::string&)>& playSound();

 private:
  MinPropertySet() = default;
  void build();

  std::weak_ptr<EquipmentShell> shell_;
  std::shared_ptr<platform::ui::Label> delete_;
};

}  // namespace physics
