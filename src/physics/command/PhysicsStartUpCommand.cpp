#include "physics/command/PhysicsStartUpCommand.h"

#include "physics/command/AddClassRegisterCommand.h"
#include "physics/command/CheckUpdateCommand.h"
#include "physics/command/ListenCommunicateCommand.h"
#include "physics/command/PhysicsInitModelCommand.h"
#include "physics/command/PhysicsInitViewCommand.h"
#include "physics/command/PhysicsLogCommand.h"
#include "physics/command/ShowAdvertisingCommand.h"
#include "physics/utils/OS.h"

namespace physics {

PhysicsStartUpCommand::PhysicsStartUpCommand() {
  step<PhysicsInitModelCommand>("PhysicsInitModelCommand");
  step<PhysicsInitViewCommand>("PhysicsInitViewCommand");
  step<PhysicsLogCommand>("PhysicsLogCommand");
  step<CheckUpdateCommand>("CheckUpdateCommand");
  step<ListenCommunicateCommand>("ListenCommunicateCommand");
  if (OS::osType() != OS::IOS) step<ShowAdvertisingCommand>("ShowAdvertisingCommand");
  // Last: the mechanics module lays its floor and touch surface on the bench
  // that the view set-up created.
  step<AddClassRegisterCommand>("AddClassRegisterCommand");
}

}  // namespace physics
