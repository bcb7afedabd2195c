/*
 * Builds the tab change as a macro command whose step is chosen when the factory runs: it takes a
 * class name from the configuration proxy and asks the class registry for an object of that name.
 */
#include "physics/command/equipment/EquipmentToolTabBarChangeCommand.h"

#include "physics/PhysicsFacade.h"
#include "physics/command/equipment/ElecEquipmentToolTabBarChange.h"
#include "physics/model/ConfigProxy.h"
#include "physics/utils/ClassRegister.h"

namespace physics {

EquipmentToolTabBarChangeCommand::EquipmentToolTabBarChangeCommand() {
  addSubCommand([]() -> std::shared_ptr<platform::mvc::Command> {
    // Must come before create(), which finds a class by the name it was registered under.
    ElecEquipmentToolTabBarChange::registerClass();
    auto config = PhysicsFacade::getInstance().retrieveProxy<ConfigProxy>(ConfigProxy::NAME);
    // With no proxy registered, a default-built ConfigProxy supplies the name.
    if (!config) config = std::make_shared<ConfigProxy>();
    return ClassRegister::getInstance().create<platform::mvc::Command>(
        ClassRole::Command, config->getEquipmentToolTabBarExecCommand());
  });
}

}  // namespace physics
