/*
 * Keeps the shared hand joint in a Context slot and hands it out by reference, so callers can
 * replace it.
 */
#include "mech/model/MechConst.h"

#include "platform/core/Context.h"
#include "platform/phys/Constraint.h"

namespace mech {

namespace {
struct HandJointSlot {
  std::shared_ptr<platform::phys::Constraint> joint;
};
}  // namespace

std::shared_ptr<platform::phys::Constraint>& MechConst::handJoint() {
  return platform::core::Context::current().instance<HandJointSlot>().joint;
}

}  // namespace mech
