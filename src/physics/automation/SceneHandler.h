#pragma once
// SceneHandler: the automation command `scene`. It answers {"scene": [...]}:
// the current scene snapshot of the bench as JSON (ByteArray as Base64, NaN
// as "NaN"); an empty list while there is no bench.

#include <nlohmann/json.hpp>

#include "platform/runtime/automation/AutomationServer.h"

namespace physics::automation {

class SceneHandler {
 public:
  // The snapshot of the bench the module bridge knows, as JSON.
  static nlohmann::json describe();
  // Registers `scene` with the server (replacing an earlier handler).
  static void install(platform::runtime::automation::AutomationServer& server);
};

}  // namespace physics::automation
