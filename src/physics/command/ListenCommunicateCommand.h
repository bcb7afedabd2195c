#pragma once
// ListenCommunicateCommand: the start-up step that listens for invocations
// (the program's start and each later invocation) for the life of the run
// and reads each argument list switch by switch: every "-p" sends
// "openExperimentData" with its path, in order, while the list is read;
// "-af", "-r" and "-d" take their values (the automated open-files test
// joins with its own part of the build); "-t" writes its debug line; any
// other argument is passed over.

#include <string>
#include <vector>

#include "platform/mvc/Command.h"

namespace physics {

class ListenCommunicateCommand : public platform::mvc::SimpleCommand {
 public:
  void execute(const platform::mvc::Notification& note) override;
  // Reads one invocation's arguments.
  static void readArguments(const std::vector<std::string>& arguments);
};

}  // namespace physics
