#pragma once
// MechanicsSetCommand ("setButtonClickComamndProxy" in the mechanics build):
// opens the world settings callout at the header's settings button (the body).

#include "platform/mvc/Command.h"

namespace mech {

class MechanicsSetCommand : public platform::mvc::SimpleCommand {
 public:
  void execute(const platform::mvc::Notification& note) override;
};

}  // namespace mech
