/*
 * Ties the module's notification names to the commands that answer them. The table is plain data,
 * and the constructor walks it from top to bottom, handing rows to the physics bridge. After the
 * commands come the registrations they depend on at run time: the vector alias for serialised
 * records, the thruster records and the joint view classes. Those must be in place before a
 * command copies an apparatus or builds a joint view, so the constructor has to finish before
 * notifications of this module are sent.
 */
#include "mech/command/RegisterCommandManager.h"

#include "mech/command/AddSkinBodyCommand.h"
#include "mech/command/AddThrusterCommand.h"
#include "mech/command/ChangeMenuIconPopupToolsCommand.h"
#include "mech/command/ChangeToolStatusCommand.h"
#include "mech/command/ChangeToolStatusCommandProxy.h"
#include "mech/command/ChangeWorldDragEnabledCommand.h"
#include "mech/command/CopyBodyCommand.h"
#include "mech/command/CreatePolyFromSkinBodyCommand.h"
#include "mech/command/EnabledForceAnalysisCommand.h"
#include "mech/command/EquipmentMaterialCommand.h"
#include "mech/command/MechanicsSetCommand.h"
#include "mech/command/PlayOrPauseCommand.h"
#include "mech/command/PlayOrPauseCommandProxy.h"
#include "mech/command/PopupToolsCommand.h"
#include "mech/command/SaveSpaceDataCommand.h"
#include "mech/command/SetGravityCommand.h"
#include "mech/command/ShowDebugDrawCommand.h"
#include "mech/command/SwitchDragToolCommand.h"
#include "mech/command/UseDeviceGravityCommand.h"
#include "mech/command/joint/CreateBearingJointCommand.h"
#include "mech/command/joint/CreateGearJointCommand.h"
#include "mech/command/joint/CreateJointCommand.h"
#include "mech/command/joint/CreateRopeJointCommand.h"
#include "mech/command/joint/CreateSpringJointCommand.h"
#include "mech/command/joint/CreateWeldJoitCommand.h"
#include "mech/joint/JointViewClasses.h"
#include "mech/model/ThrusterObj.h"
#include "physics/PhysicsBridge.h"
#include "platform/core/Amf3ClassRegistry.h"

namespace mech {

using platform::mvc::commandFactory;

// Built on the first call and kept until the program ends, so the returned reference stays valid
// and later calls cost nothing. The first column is the key that senders use, and its spelling
// counts: "enabelForceAnalysis" and "setButtonClickComamndProxy" are keys as they stand, so change
// one only together with its senders. A new command needs its include above and a row here. Leave
// the last value out unless the row has to replace a command of the shell; it then defaults to
// false.
const std::vector<RegisterCommandManager::Row>& RegisterCommandManager::table() {
  // The 25 rows in registration order.
  static const std::vector<Row> rows = {
      {"showDebugDrawCommand", "ShowDebugDrawCommand", commandFactory<ShowDebugDrawCommand>()},
      {"useDeviceGravity", "UseDeviceGravityCommand", commandFactory<UseDeviceGravityCommand>()},
      {"set_gravity_command", "SetGravityCommand", commandFactory<SetGravityCommand>()},
      {"enabelForceAnalysis", "EnabledForceAnalysisCommand", commandFactory<EnabledForceAnalysisCommand>()},
      {"playOrPause", "PlayOrPauseCommand", commandFactory<PlayOrPauseCommand>()},
      {"playOrPauseProxy", "PlayOrPauseCommandProxy", commandFactory<PlayOrPauseCommandProxy>()},
      {"changeToolStatus", "ChangeToolStatusCommand", commandFactory<ChangeToolStatusCommand>()},
      {"changeToolStatusProxy", "ChangeToolStatusCommandProxy",
       commandFactory<ChangeToolStatusCommandProxy>()},
      {"enabledWorldDrag", "ChangeWorldDragEnabledCommand", commandFactory<ChangeWorldDragEnabledCommand>()},
      {"saveSpaceData", "SaveSpaceDataCommand", commandFactory<SaveSpaceDataCommand>()},
      {"addThrusterCommand", "AddThrusterCommand", commandFactory<AddThrusterCommand>()},
      {"popUpTools", "PopupToolsCommand", commandFactory<PopupToolsCommand>()},
      {"changeMenuIconPopUpTools", "ChangeMenuIconPopupToolsCommand",
       commandFactory<ChangeMenuIconPopupToolsCommand>()},
      {"switchDragToolCommand", "SwitchDragToolCommand", commandFactory<SwitchDragToolCommand>()},
      {"setButtonClickComamndProxy", "MechanicsSetCommand", commandFactory<MechanicsSetCommand>(), true},
      {"equipmentMaterialCommand", "EquipmentMaterialCommand", commandFactory<EquipmentMaterialCommand>()},
      {"copyBodyCommand", "CopyBodyCommand", commandFactory<CopyBodyCommand>()},
      {"addSkinBodyCommand", "AddSkinBodyCommand", commandFactory<AddSkinBodyCommand>()},
      {"createPolyFromSkinBodyCommand", "CreatePolyFromSkinBodyCommand",
       commandFactory<CreatePolyFromSkinBodyCommand>()},
      {"createJointCommand", "CreateJointCommand", commandFactory<CreateJointCommand>()},
      {"createWeldJointCommand", "CreateWeldJoitCommand", commandFactory<CreateWeldJoitCommand>()},
      {"creategearJointCommand", "CreateGearJointCommand", commandFactory<CreateGearJointCommand>()},
      {"createBearingJointCommand", "CreateBearingJointCommand", commandFactory<CreateBearingJointCommand>()},
      {"createRopeJointCommand", "CreateRopeJointCommand", commandFactory<CreateRopeJointCommand>()},
      {"createSpringJointCommand", "CreateSpringJointCommand", commandFactory<CreateSpringJointCommand>()},
  };
  return rows;
}

// Nothing here checks for an earlier run, unlike the proxy and view managers, which ask the facade
// first. A second instance would go through all the registrations again, so the caller must make
// just one.
RegisterCommandManager::RegisterCommandManager() {
  // The class name column plays no part in registering: only the notification, factory and replace
  // flag are passed on. "playOrPause" goes in with replace false, "setButtonClickComamndProxy"
  // with true.
  for (const Row& row : table())
    if (row.factory) physics::PhysicsBridge::registerCommand(row.notification, row.factory, row.replace);
  // Records copied through serialisation (history, files, copies) keep their
  // vectors as vectors.
  platform::core::Amf3ClassRegistry::current().registerClassAlias(kVec2Alias, {"x", "y"}, false);
  // Saved and copied apparatus bring their thrusters back.
  ThrusterObj::install();
  JointViewClasses::registerAll();  // the joint commands make their views by name
}

}  // namespace mech
