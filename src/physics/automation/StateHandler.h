#pragma once
// StateHandler: the automation command `state`. It answers at the top level
// of the reply: `tool` (the current tool's name), `paused` (the world is not
// playing), `time` (the world clock, MechEngine::getTimer(), ms), `undo` and
// `redo` (history depths), `H` (the stage height in units) and `popups`
// (names of the open popups and alerts, then of the apparatus popups and
// panels open on the stage and the bench). A field the program does not have
// yet (no world, no tools, no history, no popups) is null.

#include <nlohmann/json.hpp>

#include "platform/runtime/automation/AutomationServer.h"

namespace physics::automation {

class StateHandler {
 public:
  static nlohmann::json describe();
  // Registers `state` with the server (replacing an earlier handler).
  static void install(platform::runtime::automation::AutomationServer& server);
};

}  // namespace physics::automation
