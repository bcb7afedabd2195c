#pragma once
// AddClassRegisterCommand: the last start-up step; it makes a
// ClassRegisterManager, which starts the mechanics module.

#include "platform/mvc/Command.h"

namespace physics {

class AddClassRegisterCommand : public platform::mvc::SimpleCommand {
 public:
  void execute(const platform::mvc::Notification& note) override;
};

}  // namespace physics
