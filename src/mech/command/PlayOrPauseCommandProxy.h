#pragma once
// PlayOrPauseCommandProxy ("playOrPauseProxy"): the play/pause button of the
// bottom tool bar (body: its tool item, else found by the name "pause"):
// toggles play and shows the pause symbol while playing, the play symbol
// while paused. Without a button it only toggles.

#include "platform/mvc/Command.h"

namespace mech {

class PlayOrPauseCommandProxy : public platform::mvc::SimpleCommand {
 public:
  void execute(const platform::mvc::Notification& note) override;
};

}  // namespace mech
