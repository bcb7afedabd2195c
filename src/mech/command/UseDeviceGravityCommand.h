#pragma once
// UseDeviceGravityCommand ("useDeviceGravity"): lets the accelerometer drive
// the world's gravity while the body is true; any other body (or none) stops it.

#include "platform/mvc/Command.h"

namespace mech {

class UseDeviceGravityCommand : public platform::mvc::SimpleCommand {
 public:
  void execute(const platform::mvc::Notification& note) override;
};

}  // namespace mech
