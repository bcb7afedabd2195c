#pragma once
// OpenExperimentCommand ("OPEN_EXPERIMENT_COMMAND"): opens an experiment
// chosen in the list. The body is the experiment, as an ExperimentData
// object value or a shared_ptr<ExperimentData>. Its history replaces the
// proxy's, its name becomes the current one (a name that could not name a
// file gets a fresh one), and the bench is rebuilt from its snapshot.

#include "platform/mvc/Command.h"

namespace physics {

class OpenExperimentCommand : public platform::mvc::SimpleCommand {
 public:
  void execute(const platform::mvc::Notification& note) override;
};

}  // namespace physics
