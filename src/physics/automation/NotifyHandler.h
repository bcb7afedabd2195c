#pragma once
// The automation command "notify": sends a notification on the bus. Its
// `body` (JSON, optional) becomes a Value, its `type` (optional) the type.

#include "platform/runtime/automation/AutomationServer.h"

namespace physics::automation {

void installNotifyHandler(platform::runtime::automation::AutomationServer& server);

}  // namespace physics::automation
