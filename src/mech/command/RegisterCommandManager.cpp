#include "mech/command/RegisterCommandManager.h"

#include "mech/command/ChangeToolStatusCommand.h"
#include "mech/command/ShowDebugDrawCommand.h"
#include "physics/PhysicsBridge.h"
#include "platform/core/Amf3ClassRegistry.h"

namespace mech {

using platform::mvc::commandFactory;

const std::vector<RegisterCommandManager::Row>& RegisterCommandManager::table() {
  // The 25 rows in registration order; commands of later steps fill in their factories.
  static const std::vector<Row> rows = {
      {"showDebugDrawCommand", "ShowDebugDrawCommand", commandFactory<ShowDebugDrawCommand>()},
      {"useDeviceGravity", "UseDeviceGravityCommand", nullptr},
      {"set_gravity_command", "SetGravityCommand", nullptr},
      {"enabelForceAnalysis", "EnabledForceAnalysisCommand", nullptr},
      {"playOrPause", "PlayOrPauseCommand", nullptr},
      {"playOrPauseProxy", "PlayOrPauseCommandProxy", nullptr},
      {"changeToolStatus", "ChangeToolStatusCommand", commandFactory<ChangeToolStatusCommand>()},
      {"changeToolStatusProxy", "ChangeToolStatusCommandProxy", nullptr},
      {"enabledWorldDrag", "ChangeWorldDragEnabledCommand", nullptr},
      {"saveSpaceData", "SaveSpaceDataCommand", nullptr},
      {"addThrusterCommand", "AddThrusterCommand", nullptr},
      {"popUpTools", "PopupToolsCommand", nullptr},
      {"changeMenuIconPopUpTools", "ChangeMenuIconPopupToolsCommand", nullptr},
      {"switchDragToolCommand", "SwitchDragToolCommand", nullptr},
      {"setButtonClickComamndProxy", "MechanicsSetCommand", nullptr, true},
      {"equipmentMaterialCommand", "EquipmentMaterialCommand", nullptr},
      {"copyBodyCommand", "CopyBodyCommand", nullptr},
      {"addSkinBodyCommand", "AddSkinBodyCommand", nullptr},
      {"createPolyFromSkinBodyCommand", "CreatePolyFromSkinBodyCommand", nullptr},
      {"createJointCommand", "CreateJointCommand", nullptr},
      {"createWeldJointCommand", "CreateWeldJoitCommand", nullptr},
      {"creategearJointCommand", "CreateGearJointCommand", nullptr},
      {"createBearingJointCommand", "CreateBearingJointCommand", nullptr},
      {"createRopeJointCommand", "CreateRopeJointCommand", nullptr},
      {"createSpringJointCommand", "CreateSpringJointCommand", nullptr},
  };
  return rows;
}

RegisterCommandManager::RegisterCommandManager() {
  for (const Row& row : table())
    if (row.factory) physics::PhysicsBridge::registerCommand(row.notification, row.factory, row.replace);
  // Records copied through serialisation (history, files, copies) keep their
  // vectors as vectors. The aliases of the module's own records join here as
  // their classes are built.
  platform::core::Amf3ClassRegistry::current().registerClassAlias(kVec2Alias, {"x", "y"}, false);
}

}  // namespace mech
