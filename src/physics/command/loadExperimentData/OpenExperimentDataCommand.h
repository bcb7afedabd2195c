#pragma once
// OpenExperimentDataCommand ("openExperimentData"): opens the experiment
// file at the path in the body (any readable path the user gave) and
// rebuilds the bench from its snapshot; the history and the current name
// stay. A file that is no experiment changes nothing and shows a prompt.

#include <functional>
#include <string>

#include "platform/mvc/Command.h"

namespace physics {

class OpenExperimentDataCommand : public platform::mvc::SimpleCommand {
 public:
  // The line written to the debug output for a file that is no experiment.
  static constexpr const char* WRONG_FORMAT = "The format of input file is wrong.";
  void execute(const platform::mvc::Notification& note) override;
  // Why the file at `path` did not open, as the log says it: "missing",
  // "unreadable" (a folder, no read permission) or "wrong format".
  static std::string whyNotOpened(const std::string& path);
  // Shows the failure prompt for a file that could not be opened (the path
  // is given); ExperimentPrompts::openFailed unless replaced.
  static std::function<void(const std::string& path)>& failurePrompt();
};

}  // namespace physics
