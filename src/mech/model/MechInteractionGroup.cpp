/*
 * Keeps the wall group in a Context slot. The group is created together with the slot, its ignore
 * flag already set, and callers share it.
 */
#include "mech/model/MechInteractionGroup.h"

#include "platform/core/Context.h"
#include "platform/phys/InteractionGroup.h"

namespace mech {

namespace {
struct WallGroupSlot {
  std::shared_ptr<platform::phys::InteractionGroup> group = platform::phys::InteractionGroup::create(true);
};
}  // namespace

const std::shared_ptr<platform::phys::InteractionGroup>& MechInteractionGroup::WALL_GROUP() {
  return platform::core::Context::current().instance<WallGroupSlot>().group;
}

}  // namespace mech
