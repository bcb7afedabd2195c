#pragma once
// MechInteractionGroup: the interaction group of the walls and of apparatus
// parts that must pass through the walls and through each other. Its
// "ignore" flag is set: two members never collide, never meet as sensors
// and never act on each other as fluids. A body joins by setting its group.

#include <memory>

namespace platform::phys {
class InteractionGroup;
}

namespace mech {

struct MechInteractionGroup {
  // One group per program (kept in the Context).
  static const std::shared_ptr<platform::phys::InteractionGroup>& WALL_GROUP();
};

}  // namespace mech
