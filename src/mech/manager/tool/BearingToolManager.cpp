/*
 * Overrides just requestName of the fixed tool, returning the bearing joint command; the touch
 * handling is inherited.
 */
#include "mech/manager/tool/BearingToolManager.h"

#include "mech/model/MechStr.h"

namespace mech {

std::shared_ptr<BearingToolManager> BearingToolManager::create() {
  return std::shared_ptr<BearingToolManager>(new BearingToolManager());
}

const char* BearingToolManager::requestName() const { return MechStr::CREATE_BEARING_JOINT_COMMAND; }

}  // namespace mech
