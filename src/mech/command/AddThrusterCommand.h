#pragma once
// AddThrusterCommand ("addThrusterCommand", body {v2: a world point, follow}):
// pins a thruster of 0.2 N to the topmost dynamic body under the point,
// pointing at the body's centre of mass. Static, kinematic and sensor bodies,
// thruster sensors, joint views and empty space get none. Takes no undo step.

#include "platform/mvc/Command.h"

namespace mech {

class AddThrusterCommand : public platform::mvc::SimpleCommand {
 public:
  void execute(const platform::mvc::Notification& note) override;
};

}  // namespace mech
