#pragma once
// PlayOrPauseCommand ("playOrPause"): none toggles play; a Boolean body sets it
// (any other body pauses). Then asks "switchDragToolCommand" to pick the tool
// that suits the new state.

#include "platform/mvc/Command.h"

namespace mech {

class PlayOrPauseCommand : public platform::mvc::SimpleCommand {
 public:
  void execute(const platform::mvc::Notification& note) override;
};

}  // namespace mech
