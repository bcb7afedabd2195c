#pragma once
// SetGravityCommand ("set_gravity_command"): body g in m/s²; the world's
// gravity becomes (0, g × 2000 / 9.8) units/s², dropping any sideways part the
// device gave until its next reading. A body that is no finite number is ignored.

#include "platform/mvc/Command.h"

namespace mech {

class SetGravityCommand : public platform::mvc::SimpleCommand {
 public:
  void execute(const platform::mvc::Notification& note) override;
};

}  // namespace mech
