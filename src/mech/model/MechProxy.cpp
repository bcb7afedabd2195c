/*
 * Fetches the world singleton on registration and keeps a plain pointer.
 */
#include "mech/model/MechProxy.h"

#include "mech/MechEngine.h"

namespace mech {

void MechProxy::onRegister() { mech_ = &MechEngine::getInstance(); }

}  // namespace mech
