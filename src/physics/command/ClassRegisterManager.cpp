/*
 * Constructing the object looks up the mechanics module in the current Context, journals it and
 * then starts it; without a module neither happens.
 */
#include "physics/command/ClassRegisterManager.h"

#include "interfaces/IMechanicsModule.h"
#include "physics/command/StartUpJournal.h"
#include "platform/core/Context.h"

namespace physics {

ClassRegisterManager::ClassRegisterManager() {
  auto* mechanics = platform::core::Context::current().find<interfaces::IMechanicsModule>();
  if (!mechanics) return;  // a shell without mechanics
  StartUpJournal::note("module", "mechanics");
  mechanics->start();
}

}  // namespace physics
