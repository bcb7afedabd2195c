#pragma once
// CopyBodyCommand ("copyBodyCommand", body: a body of the world): puts a copy
// of the body's apparatus beside it (to the right when 2048 px leave room,
// else to the left, 1 px clear), with a new identifier, the same material,
// skin, layers and thrusters, and one undo step. The source becomes selectable.

#include "platform/mvc/Command.h"

namespace mech {

class CopyBodyCommand : public platform::mvc::SimpleCommand {
 public:
  void execute(const platform::mvc::Notification& note) override;
};

}  // namespace mech
