#pragma once
// MechStr: the notification names and type values of the mechanics module.
// Senders often write the text itself, so the texts stay exactly as they are
// (misspellings included); PAUSE and PLAY are one value and change nothing.

namespace mech {

struct MechStr {
  static constexpr const char* PAUSE = "pause";
  static constexpr const char* PLAY = "pause";
  static constexpr const char* TOOL_MOVE = "toolMove";
  static constexpr const char* TOOL_DRAG = "toolDrag";
  static constexpr const char* SHOW_DEBUG_DRAW_COMMAND = "showDebugDrawCommand";
  static constexpr const char* USE_DEVICE_GRAVITY_COMMAND = "useDeviceGravity";
  static constexpr const char* SET_GRAVITY_COMMAND = "set_gravity_command";
  static constexpr const char* ENABLE_FORCE_ANALYSIS_COMMAND = "enabelForceAnalysis";
  static constexpr const char* PLAY_OR_PAUSE_COMMAND = "playOrPause";
  static constexpr const char* PLAY_OR_PAUSE_COMMAND_PROXY = "playOrPauseProxy";
  static constexpr const char* CHANGE_TOOL_STATUS_COMMAND = "changeToolStatus";
  static constexpr const char* CHANGE_TOOL_STATUS_COMMAND_PROXY = "changeToolStatusProxy";
  static constexpr const char* CHNAGE_WORLD_DRAG_ENABLED = "enabledWorldDrag";
  static constexpr const char* SAVE_SAPCE_DATA = "saveSpaceData";
  static constexpr const char* CREATE_WELD_JOINT_COMMAND = "createWeldJointCommand";
  static constexpr const char* CREATE_GEAR_JOINT_COMMAND = "creategearJointCommand";
  static constexpr const char* CREATE_BEARING_JOINT_COMMAND = "createBearingJointCommand";
  static constexpr const char* CREATE_JOINT_COMMAND = "createJointCommand";
  static constexpr const char* CREATE_ROPE_JOINT_COMMAND = "createRopeJointCommand";
  static constexpr const char* CREATE_SPRING_JOINT_COMMAND = "createSpringJointCommand";
  static constexpr const char* ADD_THRUSTER_COMMAND = "addThrusterCommand";
  static constexpr const char* POPUP_TOOLS_COMMAND = "popUpTools";
  static constexpr const char* CHANGE_MENU_ICON_POPUP_TOOLS_COMMAND = "changeMenuIconPopUpTools";
  static constexpr const char* POPUP_EXPERIMENT_COMMAND = "popUpExperiment";
  static constexpr const char* SWITCH_DRAG_TOOL_COMMAND = "switchDragToolCommand";
  static constexpr const char* EQUIPMENT_MATERIAL_COMMAND = "equipmentMaterialCommand";
  static constexpr const char* NOCLEAR = "noclear";
  static constexpr const char* COPY_BODY_COMMAND = "copyBodyCommand";
  static constexpr const char* ADD_SKINBODY_COMMAND = "addSkinBodyCommand";
  static constexpr const char* CREATE_POLY_FROM_SKINBODY_COMMAND = "createPolyFromSkinBodyCommand";
  static constexpr const char* CLOSE_SETTING = "closeSetting";

  // Dispatched on the GPU stage after every world step (not bubbling, no data).
  static constexpr const char* WORLD_TIME_CHANGE = "worldTimeChange";
};

}  // namespace mech
