#pragma once
// ListenCommunicateCommand: the start-up step that listens to the program's
// invocations for the life of the process and reads each argument list
// switch by switch:
//   "-p FILE"    opens the file at once ("openExperimentData"), in order;
//   "-af PATH"   after the walk, starts the automated open-files test on a
//                folder (or one file) with "-r COUNT" and "-d MS" (last
//                value counts; missing, 0 or not a number: 1 and 3000 ms);
//   "-t"         says on the debug output that test automation is served;
//   "-h"         prints the usage lines, in a debugging build only.
// Any other argument is passed over; a switch without its value is ignored.

#include <string>
#include <vector>

#include "platform/mvc/Command.h"

namespace physics {

class ListenCommunicateCommand : public platform::mvc::SimpleCommand {
 public:
  // Width the switches of the usage lines are padded to.
  static constexpr std::size_t PARAM_MAX_LENGTH = 30;

  void execute(const platform::mvc::Notification& note) override;
  // Reads one invocation's arguments (what every delivery runs).
  static void readArguments(const std::vector<std::string>& arguments);
  // The usage lines, "usage:" first.
  static std::vector<std::string> usageLines();
  // The first argument that looks like a switch ("-…") but is none of the
  // lab's ("-p", "-af", "-r", "-d" with their values, "-t", "-h", "--smoke"),
  // or "" when there is none.
  static std::string unknownSwitch(const std::vector<std::string>& arguments);
};

}  // namespace physics
