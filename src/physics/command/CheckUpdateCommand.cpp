#include "physics/command/CheckUpdateCommand.h"

#include "physics/logging/Printer.h"
#include "physics/utils/OS.h"

namespace physics {

void CheckUpdateCommand::execute(const platform::mvc::Notification&) {
  if (OS::osType() != OS::WINDOWS) return;
  Printer::print("CheckUpdateCommand", "no update check in this build");
}

}  // namespace physics
