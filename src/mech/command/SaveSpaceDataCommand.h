#pragma once
// SaveSpaceDataCommand ("saveSpaceData"): kept for the senders that still ask
// for it; does nothing (undo steps are taken by the bench).

#include "platform/mvc/Command.h"

namespace mech {

class SaveSpaceDataCommand : public platform::mvc::SimpleCommand {
 public:
  void execute(const platform::mvc::Notification& note) override;
};

}  // namespace mech
