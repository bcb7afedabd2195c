#pragma once
// ElecEquipmentToolTabBarChange: the tab command the shipped frame
// configuration names. Body: the tab bar whose selection changed (or the
// selected index as a number). Index 0 brings the basic grid forward, 1 the
// senior grid, 2 the assist grid only in category "6"; anything else does
// nothing.

#include "platform/mvc/Command.h"

namespace physics {

class ElecEquipmentToolTabBarChange : public platform::mvc::SimpleCommand {
 public:
  static constexpr const char* kClassName =
      "cn.com.mirelo.physics.command.equipment::ElecEquipmentToolTabBarChange";

  // Puts the class in the registry's command role (once per program).
  static void registerClass();
  void execute(const platform::mvc::Notification& note) override;
};

}  // namespace physics
