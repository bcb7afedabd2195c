/*
 * Turns a tab selection into one call on the equipment tool's mediator. The notification body is
 * read first as a tab bar and otherwise as a number, and the resulting index picks which
 * navigation is shown. The class can also enter itself in the class registry, so that it can be
 * created from a name held as text.
 */
#include "physics/command/equipment/ElecEquipmentToolTabBarChange.h"

#include <cmath>

#include "physics/PhysicsFacade.h"
#include "physics/data/VersionData.h"
#include "physics/utils/ClassRegister.h"
#include "physics/view/equipment_tool/EquipmentToolMediator.h"
#include "platform/core/CheckedInt.h"
#include "platform/ui/TabBar.h"

namespace physics {

void ElecEquipmentToolTabBarChange::registerClass() {
  auto& reg = ClassRegister::getInstance();
  // The check lets this run before each creation, as EquipmentToolTabBarChangeCommand does, while
  // the class is added once.
  if (!reg.has(ClassRole::Command, kClassName))
    reg.add<platform::mvc::Command, ElecEquipmentToolTabBarChange>(ClassRole::Command);
}

void ElecEquipmentToolTabBarChange::execute(const platform::mvc::Notification& note) {
  // -1 matches no branch below, so a body that yields no index changes nothing.
  int index = -1;
  if (auto bar = note.getBody().object<platform::ui::TabBar>())
    index = bar->selectedIndex();
  else if (auto n = platform::core::CheckedInt::truncated(note.getBody().value().toNumber()))
    index = *n;
  auto mediator =
      PhysicsFacade::getInstance().retrieveMediator<EquipmentToolMediator>(EquipmentToolMediator::NAME);
  if (!mediator) return;
  if (index == 0)
    mediator->showBasicNavi();
  else if (index == 1)
    mediator->showSeniorNavi();
  else if (index == 2 && VersionData::getInstance().cateid() == "6")
    mediator->showAssistNavi();
}

}  // namespace physics
