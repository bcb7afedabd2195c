/*
 * Makes one static install call; the command itself keeps no state.
 */
#include "physics/command/PhysicsLogCommand.h"

#include "physics/logging/UncaughtErrorLogger.h"

namespace physics {

void PhysicsLogCommand::execute(const platform::mvc::Notification&) { UncaughtErrorLogger::install(); }

}  // namespace physics
