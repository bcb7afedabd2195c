#include "physics/command/ListenCommunicateCommand.h"

namespace physics {

void ListenCommunicateCommand::execute(const platform::mvc::Notification&) {}

}  // namespace physics
