#pragma once
// PhysicsInitModelCommand: the model set-up step of start-up: the
// serialisation aliases of the experiment and user records (before any proxy
// reads a stored record), the log sink, the shell's proxies and the eleven
// sound effects.

#include "platform/mvc/Command.h"

namespace physics {

class PhysicsInitModelCommand : public platform::mvc::SimpleCommand {
 public:
  static constexpr const char* EXPERIMENT_DATA_ALIAS = "cn.com.mirelo.physics.data::ExperimentData";
  void execute(const platform::mvc::Notification& note) override;
};

}  // namespace physics
