#pragma once
// InitPhysicsEngineCommand: the mechanics module's start, the last step of
// the start-up sequence, which makes it and runs it directly (no
// notification). It registers "mechProxy" (and so the world), builds the
// world with its frame loop and registrations, lays the invisible touch
// surface under the bench's apparatus and answers the automation command
// `bodies` from then on. A second run finds "mechProxy" and does nothing.

#include "platform/mvc/Command.h"

namespace mech {

class InitPhysicsEngineCommand : public platform::mvc::SimpleCommand {
 public:
  void execute(const platform::mvc::Notification& note) override;
  // Makes one and runs it, as the start-up sequence does.
  static void run();
};

}  // namespace mech
