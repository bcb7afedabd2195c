#pragma once
// ChangeToolStatusCommand ("changeToolStatus"): body the tool name, type
// none, "no", "no2" or "noclear"; switches the touch manager's tool and has
// the tool bar show the tool in force. A name without a tool is logged and
// changes nothing.

#include "platform/mvc/Command.h"

namespace mech {

class ChangeToolStatusCommand : public platform::mvc::SimpleCommand {
 public:
  void execute(const platform::mvc::Notification& note) override;
};

}  // namespace mech
