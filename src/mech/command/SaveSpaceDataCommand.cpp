/*
 * Accepts the notification and ignores it, leaving all state unchanged.
 */
#include "mech/command/SaveSpaceDataCommand.h"

namespace mech {

void SaveSpaceDataCommand::execute(const platform::mvc::Notification&) {}

}  // namespace mech
