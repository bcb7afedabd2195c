#pragma once
// ShowDebugDrawCommand ("showDebugDrawCommand", F1 and the eye menu): body
// true shows the world's debug drawing on top of the stage, false hides it,
// none toggles it.

#include "platform/mvc/Command.h"

namespace mech {

class ShowDebugDrawCommand : public platform::mvc::SimpleCommand {
 public:
  void execute(const platform::mvc::Notification& note) override;
};

}  // namespace mech
