/*
 * Makes the notification bus on first use and fills it from one static table that ties
 * notification names to command factories. getInstance looks in the current Context first; if no
 * facade is there, it makes one, stores it and hands it to Facade::install. initialize walks the
 * table and registers the rows. The table is shared by the whole program, while each Context has a
 * facade of its own.
 */
#include "physics/PhysicsFacade.h"

#include "physics/command/AddEquipmentToShellCommand.h"
#include "physics/command/ChangePhysicsStatusCommand.h"
#include "physics/command/PhysicsStartUpCommand.h"
#include "physics/command/PopupEyeAlertViewCommand.h"
#include "physics/command/SetButtonClickCommandProxy.h"
#include "physics/command/ShowAdvertisingCommand.h"
#include "physics/command/automated/AutomatedTestingCommand.h"
#include "physics/command/equipment/EquipmentToolTabBarChangeCommand.h"
#include "physics/command/loadExperimentData/CreateNewProjectCommandProxy.h"
#include "physics/command/loadExperimentData/DeleteSceneCommandProxy.h"
#include "physics/command/loadExperimentData/ExperimentCreatePopUpAddToStageCommand.h"
#include "physics/command/loadExperimentData/OpenExperimentCommand.h"
#include "physics/command/loadExperimentData/OpenExperimentDataCommand.h"
#include "physics/command/loadExperimentData/SaveExperimentCommand.h"
#include "physics/command/loadExperimentData/UndoRestoreCommand.h"
#include "physics/command/media/DoSoundChannelCommand.h"
#include "physics/command/url_request_command/AppLoginCommand.h"
#include "physics/command/url_request_command/AutoLoginCommand.h"
#include "physics/command/url_request_command/AutoRegisterCommand.h"
#include "physics/command/url_request_command/ChangeEdituserCommand.h"
#include "physics/command/url_request_command/ChangePasswordCommand.h"
#include "physics/command/url_request_command/GetUserDataCommand.h"
#include "physics/command/url_request_command/LoginCommand.h"
#include "physics/command/url_request_command/MergeUserCommand.h"
#include "physics/command/url_request_command/RegisterCommand.h"
#include "physics/command/url_request_command/SynchronousDataCommand.h"
#include "platform/core/Context.h"

namespace physics {

using platform::mvc::commandFactory;

// The notification texts are keys, so changing the spelling of one here needs the same change
// wherever it is sent. Notification and class names need not resemble each other:
// "quickLoginCommand" is tied to AutoRegisterCommand and "userDataMergeCommand" to
// MergeUserCommand. The class text beside each factory is not read by initialize, so nothing there
// notices if the two differ; keep them in step by hand.
const std::vector<PhysicsFacade::CommandRow>& PhysicsFacade::commandTable() {
  // The 26 rows, in the order they are registered.
  static const std::vector<CommandRow> table = {
      {"START_UP", "PhysicsStartUpCommand", commandFactory<PhysicsStartUpCommand>()},
      {"OPEN_EXPERIMENT_COMMAND", "OpenExperimentCommand", commandFactory<OpenExperimentCommand>()},
      {"SAVE_EXPERIMENT_COMMAND", "SaveExperimentCommand", commandFactory<SaveExperimentCommand>()},
      {"UNDO_RESTORE_COMMAND", "UndoRestoreCommand", commandFactory<UndoRestoreCommand>()},
      {"LOGIN_URLREQUEST_COMMAND", "LoginCommand", commandFactory<LoginCommand>()},
      {"appLoginCommand", "AppLoginCommand", commandFactory<AppLoginCommand>()},
      {"REGISTER_URLREQUEST_COMMAND", "RegisterCommand", commandFactory<RegisterCommand>()},
      {"AUTO_LOGIN_URLREQUEST_COMMAND", "AutoLoginCommand", commandFactory<AutoLoginCommand>()},
      {"userDataMergeCommand", "MergeUserCommand", commandFactory<MergeUserCommand>()},
      {"GET_USER_DATA_URLREQUEST_COMMAND", "GetUserDataCommand", commandFactory<GetUserDataCommand>()},
      {"SYNCHRONOUS_URLREQUEST_DATA_COMMAND", "SynchronousDataCommand",
       commandFactory<SynchronousDataCommand>()},
      {"CHANGE_PASSWORD_URLREQUEST_COMMAND", "ChangePasswordCommand",
       commandFactory<ChangePasswordCommand>()},
      {"CHANGE_EDITUSER_COMMAND", "ChangeEdituserCommand", commandFactory<ChangeEdituserCommand>()},
      {"ADD_EQUIPMENT_TO_EQUIPMENT_SHELL", "AddEquipmentToShellCommand",
       commandFactory<AddEquipmentToShellCommand>()},
      {"experiment_create_popup_added_to_stage", "ExperimentCreatePopUpAddToStageCommand",
       commandFactory<ExperimentCreatePopUpAddToStageCommand>()},
      {"equipment_tool_tab_bar_change", "EquipmentToolTabBarChangeCommand",
       commandFactory<EquipmentToolTabBarChangeCommand>()},
      {"changePhysicsCommand", "ChangePhysicsStatusCommand", commandFactory<ChangePhysicsStatusCommand>()},
      {"setButtonClickComamndProxy", "SetButtonClickCommandProxy",
       commandFactory<SetButtonClickCommandProxy>()},
      {"doSoundChanelCommand", "DoSoundChannelCommand", commandFactory<DoSoundChannelCommand>()},
      {"showAdCommand", "ShowAdvertisingCommand", commandFactory<ShowAdvertisingCommand>()},
      {"quickLoginCommand", "AutoRegisterCommand", commandFactory<AutoRegisterCommand>()},
      {"popupEyeAlertViewCommand", "PopupEyeAlertViewCommand", commandFactory<PopupEyeAlertViewCommand>()},
      {"createNewProjectProxy", "CreateNewProjectCommandProxy",
       commandFactory<CreateNewProjectCommandProxy>()},
      {"deleteSceneCommandProxy", "DeleteSceneCommandProxy", commandFactory<DeleteSceneCommandProxy>()},
      {"openExperimentData", "OpenExperimentDataCommand", commandFactory<OpenExperimentDataCommand>()},
      {"automatedTestingCommand", "AutomatedTestingCommand", commandFactory<AutomatedTestingCommand>()},
  };
  // The table is a function-local static, built on the first call, so the reference stays valid
  // afterwards and callers need no copy.
  return table;
}

PhysicsFacade& PhysicsFacade::getInstance() {
  auto& ctx = platform::core::Context::current();
  // Later calls in the same Context end here. After a change of the current Context the search
  // starts anew, so a reference kept from before may belong to another facade.
  if (auto* existing = ctx.find<PhysicsFacade>()) return *existing;
  auto facade = std::make_shared<PhysicsFacade>();
  // Stored before install, so that a getInstance call made while installing finds this facade
  // instead of making a second one. The local pointer ends with this function; the returned
  // reference relies on the share handed over here.
  ctx.put<PhysicsFacade>(facade);
  Facade::install(facade);
  return *facade;
}

// An override that a base constructor could not reach, since virtual calls made there stop at the
// base; it needs the finished object.
void PhysicsFacade::initialize() {
  // Goes through the rows in table order, from "START_UP" to "automatedTestingCommand". Each
  // present row has a factory from commandFactory, so the test matters for a row added without
  // one.
  for (const CommandRow& row : commandTable())
    if (row.factory) registerCommand(row.notification, row.factory);
}

}  // namespace physics
