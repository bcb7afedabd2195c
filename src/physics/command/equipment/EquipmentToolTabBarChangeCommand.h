#pragma once
// EquipmentToolTabBarChangeCommand ("equipment_tool_tab_bar_change"): a
// macro command of one step, the command class the frame configuration
// names (`equipment_tool/@execute`), made by that name through the class
// registry's command role each time and run with the same notification.
// A name the registry does not know runs nothing (logged by the registry).

#include "platform/mvc/Command.h"

namespace physics {

class EquipmentToolTabBarChangeCommand : public platform::mvc::MacroCommand {
 public:
  EquipmentToolTabBarChangeCommand();
};

}  // namespace physics
