#pragma once
// AppStr: the shell's notification names and the screen values every part of
// the lab shares. Senders often write the text itself, so the texts (odd
// spellings and the leading blank of " registerFailure" included) must stay
// exactly as they are.

#include <memory>
#include <string>

#include "platform/core/Value.h"

namespace platform::display {
class Stage;
class NativeStage;
}

namespace physics {

struct AppStr {
  // Logical stage width in units; the centre is 1024.
  static constexpr int W = 2048;
  // The values below change while the program runs; each is a reference into
  // a slot of the Context, so a Context reset puts them back to their start.
  // Logical stage height: 2048 × native height / native width, truncated.
  // Set by the native root on every resize; 1536 at the start.
  static int& H();
  // Height of the header bar in units (112 at the start); the header replaces
  // it with the height of its background when it is built.
  static double& HEADER_VIEW_HEIGHT();
  // Font name of the embedded note font, set during start-up.
  static std::string& NOTE_FONT_NAME();
  // The current login came through a social platform.
  static bool& IS_LOGIN_BY_OTHER();
  // A platform login is under way (`isLogin`) and its waiting prompt shows
  // (`showLoading`).
  static platform::core::Value& threeLoginObj();
  // The display stages, set by the native root; null until then.
  static platform::display::Stage*& gpuStage();
  static platform::display::NativeStage*& nativeStage();

  // Computes H for a native stage of the given size (truncated, never rounded).
  static int heightFor(int nativeWidth, int nativeHeight);

  // Shell and start-up.
  static constexpr const char* START_UP = "START_UP";
  static constexpr const char* DO_SOUND_CHANNEL_COMMAND = "doSoundChanelCommand";
  static constexpr const char* SET_BUTTON_CLICK_COMMAND_PROXY = "setButtonClickComamndProxy";
  static constexpr const char* SET_BUTTON_CLICK_COMMAND = "setButtonClickComamnd";
  static constexpr const char* POPUP_EYE_ALERT_VIEW_COMMAND = "popupEyeAlertViewCommand";
  static constexpr const char* EQUIPMENT_TOOL_TAB_BAR_CHANGE_COMMAND = "equipment_tool_tab_bar_change";
  static constexpr const char* LOGO_BUTTON_TRIGGERED = "LOGO_BUTTON_TRIGGERED";
  static constexpr const char* ALERT_TOOL_OK_HANDLE = "ALERT_TOOL_OK_HANDLE";
  static constexpr const char* CHANGE_PHYSICS_STATUS_COMMAND = "changePhysicsCommand";
  static constexpr const char* SHOW_AD_COMMAND = "showAdCommand";
  static constexpr const char* OPEN_EXPERIMENT_DATA = "openExperimentData";
  static constexpr const char* AUTOMATED_TESTING_COMMAND = "automatedTestingCommand";
  static constexpr const char* BUSINESS_MECH_CHANGE_TOOL = "business_mech_change_Tool";

  // Bench and experiments.
  static constexpr const char* ADD_EQUIPMENT_TO_EQUIPMENT_SHELL = "ADD_EQUIPMENT_TO_EQUIPMENT_SHELL";
  static constexpr const char* DEL_ONE_EQUIPMENT = "DEL_ONE_EQUIPMENT";
  static constexpr const char* EQUIPMENT_PROPERTY_CHANGE = "EQUIPMENT_PROPERTY_CHANGE";
  static constexpr const char* SHOW_PROPERTYSET = "SHOW_PROPERTYSET";
  static constexpr const char* SHOW_COMMON_PROPERTYSET = "SHOW_COMMON_PROPERTYSET";
  static constexpr const char* SORT_EQUIPMENT_DEPTH = "sortEquipmentDepth";
  static constexpr const char* UNDO_RESTORE_COMMAND = "UNDO_RESTORE_COMMAND";
  static constexpr const char* SAVE_RESTORE_UNDO = "SAVE_RESTORE_UNDO";
  static constexpr const char* UNDO = "UNDO";
  static constexpr const char* RESTORE = "RESTORE";
  static constexpr const char* REDO_UNDO_DATE_UPDATE = "REDO_UNDO_DATE_UPDATE";
  static constexpr const char* UPDATE_EQUIPMENT_CONTAINER_NOTIFICATION =
      "UPDATE_EQUIPMENT_CONTAINER_NOTIFICATION";
  static constexpr const char* OPEN_EXPERIMENT_COMMAND = "OPEN_EXPERIMENT_COMMAND";
  static constexpr const char* SAVE_EXPERIMENT_COMMAND = "SAVE_EXPERIMENT_COMMAND";
  static constexpr const char* EXPERIMENT_CREATE_POPUP_ADDED_TO_STAGE =
      "experiment_create_popup_added_to_stage";
  static constexpr const char* CLEAR_PROJECT_NOTIFICATION = "CLEAR_PROJECT_NOTIFICATION";
  static constexpr const char* NEW_PROJECT_NOTIFICATION = "NEW_PROJECT_NOTIFICATION";
  static constexpr const char* DELETE_SCENE_COMMAND_PROXY = "deleteSceneCommandProxy";
  static constexpr const char* NEW_PROJECT_NOTIFICATION_PROXY = "createNewProjectProxy";
  static constexpr const char* UPDATE_EQUIPMENT_TOOL_NAVIGATION_SENIOR =
      "UPDATE_EQUIPMENT_TOOL_NAVIGATION_SENIOR";

  // Account requests and their results.
  static constexpr const char* LOGIN_COMMAND = "LOGIN_URLREQUEST_COMMAND";
  static constexpr const char* APP_LOGIN_COMMAND = "appLoginCommand";
  static constexpr const char* REGISTER_COMMAND = "REGISTER_URLREQUEST_COMMAND";
  static constexpr const char* AUTO_LOGIN_COMMAND = "AUTO_LOGIN_URLREQUEST_COMMAND";
  static constexpr const char* USER_DATA_MERGE_COMMAND = "userDataMergeCommand";
  static constexpr const char* GET_USER_DATA_COMMAND = "GET_USER_DATA_URLREQUEST_COMMAND";
  static constexpr const char* SYNCHRONOUS_DATA_COMMAND = "SYNCHRONOUS_URLREQUEST_DATA_COMMAND";
  static constexpr const char* CHANGE_PASSWORD_COMMAND = "CHANGE_PASSWORD_URLREQUEST_COMMAND";
  static constexpr const char* CHANGE_EDITUSER_COMMAND = "CHANGE_EDITUSER_COMMAND";
  static constexpr const char* QUICK_LOGIN_COMMAND = "quickLoginCommand";
  static constexpr const char* LOGIN_SUCCESSFULLY = "LOGIN_SUCCESSFULLY";
  static constexpr const char* LOGIN_FAILURE = "LOGIN_FAILURE";
  static constexpr const char* REGISTER_SUCCESSFULLY = "REGISTER_SUCCESSFULLY";
  static constexpr const char* REGISTER_FAILURE = " registerFailure";
  static constexpr const char* GET_USER_DATA_SUCCESSFULLY = "GET_USER_DATA_SUCCESSFULLY";
  static constexpr const char* LOGIN_OUT = "LOGIN_OUT";
  static constexpr const char* NOT_LOGIN_NOTIFICATION = "NOT_LOGIN_NOTIFICATION";
  // A server request failed at the network level; body: the request, with
  // its `url` and the error text `msg`.
  static constexpr const char* REQUEST_IO_ERROR = "REQUEST_IO_ERROR";

  // Popups.
  static constexpr const char* SHOW_LOGIN_PANEL_NOTIFICATION = "showLoginPanel";
  static constexpr const char* SHOW_SELECT_LOGIN_NOTIFICATION = "showSelectLoginNotification";

  // Social platforms.
  static constexpr const char* LOGIN_BY_QQ = "LOGIN_BY_QQ";
  static constexpr const char* LOGIN_BY_WEIXIN = "LOGIN_BY_WEIXIN";
  static constexpr const char* LOGIN_BY_SINA = "LOGIN_BY_SINA";
  static constexpr const char* LOGIN_BY_FACEBOOK = "login_by_facebook";
  static constexpr const char* LOGIN_BY_TWITTER = "login_by_twitter";
  static constexpr const char* LOGIN_OUT_BY_OTHER = "LOGIN_OUT_BY_OTHER";
  static constexpr const char* SHARE_TO_OTHERS = "shareToTthers";
  static constexpr const char* CONTIANS_SHARE_INFO = "containsShareInfo";

  // Analytics (only the mobile builds listen).
  static constexpr const char* SEND_STATS = "send_stats";
  static constexpr const char* EXIT_STATS = "exit_stats";
  static constexpr const char* ADD_ALIAS = "addAlias";
  static constexpr const char* REMOVE_ALIAS = "removeAlias";
  static constexpr const char* JOIN_QQ_GROUP = "JOIN_QQ_GROUP";
  static constexpr const char* REPORT_ERROR = "report_Error";
};

}  // namespace physics
