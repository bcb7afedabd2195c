#include "physics/command/ClassRegisterManager.h"

#include "mech/command/InitPhysicsEngineCommand.h"
#include "physics/command/StartUpJournal.h"

namespace physics {

ClassRegisterManager::ClassRegisterManager() {
  StartUpJournal::note("module", "mechanics");
  mech::InitPhysicsEngineCommand::run();
}

}  // namespace physics
