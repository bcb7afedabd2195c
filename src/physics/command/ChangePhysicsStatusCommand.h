#pragma once
// "changePhysicsCommand": kept in the command table; changes nothing,
// whatever the type.

#include "platform/mvc/Command.h"

namespace physics {

class ChangePhysicsStatusCommand : public platform::mvc::SimpleCommand {
 public:
  void execute(const platform::mvc::Notification&) override {}
};

}  // namespace physics
