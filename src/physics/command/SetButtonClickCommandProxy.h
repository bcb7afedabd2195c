#pragma once
// SetButtonClickCommandProxy ("setButtonClickComamndProxy"): the shell's
// default for the header's settings button: re-sends "setButtonClickComamnd"
// with the same body and type, which opens the settings popup. The
// mechanics module puts its own command in its place when it starts.

#include "platform/mvc/Command.h"

namespace physics {

class SetButtonClickCommandProxy : public platform::mvc::SimpleCommand {
 public:
  void execute(const platform::mvc::Notification& note) override;
};

}  // namespace physics
