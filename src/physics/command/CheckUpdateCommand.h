#pragma once
// CheckUpdateCommand: the desktop update check step of start-up. It acts on "windows" only; elsewhere it does
// nothing. The check itself (the update feed and the installer) joins with its own part of the build, so on
// "windows" it only logs that it is missing.

#include "platform/mvc/Command.h"

namespace physics {

class CheckUpdateCommand : public platform::mvc::SimpleCommand {
 public:
  void execute(const platform::mvc::Notification& note) override;
};

}  // namespace physics
