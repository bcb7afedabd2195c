#include "physics/command/ListenCommunicateCommand.h"

#include "physics/data/AppStr.h"
#include "physics/logging/Printer.h"
#include "platform/mvc/Facade.h"
#include "platform/runtime/Invocation.h"

namespace physics {

void ListenCommunicateCommand::execute(const platform::mvc::Notification&) {
  platform::runtime::Invocation::instance().subscribe(&ListenCommunicateCommand::readArguments);
}

void ListenCommunicateCommand::readArguments(const std::vector<std::string>& arguments) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& arg = arguments[i];
    const bool hasValue = i + 1 < arguments.size();
    if (arg == "-p") {
      if (hasValue)
        platform::mvc::Facade::current().sendNotification(AppStr::OPEN_EXPERIMENT_DATA, arguments[++i]);
    } else if (arg == "-af" || arg == "-r" || arg == "-d") {
      if (hasValue) ++i;
    } else if (arg == "-t") {
      Printer::print("ListenCommunicateCommand", "test automation mode is on");
    }
  }
}

}  // namespace physics
