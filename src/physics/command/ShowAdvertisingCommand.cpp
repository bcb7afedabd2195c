#include "physics/command/ShowAdvertisingCommand.h"

#include "physics/logging/Printer.h"
#include "platform/core/Settings.h"

namespace physics {

void ShowAdvertisingCommand::execute(const platform::mvc::Notification&) {
  if (platform::core::Settings::instance().get("advertServer").empty()) return;
  Printer::print("ShowAdvertisingCommand", "no advert request in this build");
}

}  // namespace physics
