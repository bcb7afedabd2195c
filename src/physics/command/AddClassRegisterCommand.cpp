/*
 * Works through the constructor of a ClassRegisterManager that lives only until execute returns.
 */
#include "physics/command/AddClassRegisterCommand.h"

#include "physics/command/ClassRegisterManager.h"

namespace physics {

void AddClassRegisterCommand::execute(const platform::mvc::Notification&) { ClassRegisterManager manager; }

}  // namespace physics
