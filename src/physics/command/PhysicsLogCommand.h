#pragma once
// The start-up step that installs the uncaught-error logger.

#include "platform/mvc/Command.h"

namespace physics {

class PhysicsLogCommand : public platform::mvc::SimpleCommand {
 public:
  void execute(const platform::mvc::Notification&) override;
};

}  // namespace physics
