#pragma once
// ChangeWorldDragEnabledCommand ("enabledWorldDrag"): a body switches air
// friction on or off by its truth value; none toggles it.

#include "platform/mvc/Command.h"

namespace mech {

class ChangeWorldDragEnabledCommand : public platform::mvc::SimpleCommand {
 public:
  void execute(const platform::mvc::Notification& note) override;
};

}  // namespace mech
