#pragma once
// ListenCommunicateCommand: the start-up step that listens for command-line invocations (files to open, the
// automated open-files test). The listener joins with its own part of the build; until then the step does
// nothing.

#include "platform/mvc/Command.h"

namespace physics {

class ListenCommunicateCommand : public platform::mvc::SimpleCommand {
 public:
  void execute(const platform::mvc::Notification& note) override;
};

}  // namespace physics
