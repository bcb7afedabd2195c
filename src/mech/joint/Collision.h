#pragma once
// Collision: the collision filters of ropes, rubber bands and rings. Two
// shapes collide when each one's group shares a bit with the other's mask,
// so rope pieces (group 2) pass through each other and through bodies tied
// to a rope (group 4, mask without bit 2), and both meet default bodies.

#include <cstdint>

#include "platform/phys/InteractionFilter.h"

namespace mech {

class Collision {
 public:
  static constexpr std::uint32_t DEFAULT = 1;
  static constexpr std::uint32_t ROPE = 2;
  static constexpr std::uint32_t ROPE_CONNECT = 4;
  // The sensing group of spring handles: they sense every body but one another.
  static constexpr std::uint32_t SPRING_HANDLE = 1u << 30;

  // Each a new filter; only the collision group and mask differ from the default.
  static platform::phys::InteractionFilter getRopeFilter();         // group 2, mask all but 2
  static platform::phys::InteractionFilter getRopeConnectFilter();  // group 4, mask all but 2
  static platform::phys::InteractionFilter getDefaultFilter();      // group 1, all bits
  // Sensor group SPRING_HANDLE, sensor mask all but SPRING_HANDLE: a thousand
  // springs' handles stacked on one spot never test one another.
  static platform::phys::InteractionFilter getSpringHandleFilter();
};

}  // namespace mech
