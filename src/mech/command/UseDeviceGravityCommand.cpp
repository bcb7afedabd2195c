/*
 * Accepts nothing but a real Boolean true as "on": a number such as 1 switches device gravity off.
 */
#include "mech/command/UseDeviceGravityCommand.h"

#include "mech/MechEngine.h"

namespace mech {

void UseDeviceGravityCommand::execute(const platform::mvc::Notification& note) {
  const auto& v = note.getBody().value();
  MechEngine::getInstance().setEnabledDeviceGravity(v.isBool() && v.toBool());
}

}  // namespace mech
