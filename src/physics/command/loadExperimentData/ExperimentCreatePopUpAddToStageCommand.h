#pragma once
// ExperimentCreatePopUpAddToStageCommand
// ("experiment_create_popup_added_to_stage"): fills the save form (the body,
// a shared_ptr<IExperimentCreateForm>) with the title and description the
// current experiment was last saved with, or empty texts when it was never
// saved by this user.

#include "platform/mvc/Command.h"

namespace physics {

class ExperimentCreatePopUpAddToStageCommand : public platform::mvc::SimpleCommand {
 public:
  void execute(const platform::mvc::Notification& note) override;
};

}  // namespace physics
