#pragma once
// Which shapes meet: one 32-bit group and mask per kind of interaction. Two
// shapes interact in a kind when each one's group has a bit in common with the
// other's mask for that kind.

#include <cstdint>

namespace platform::phys {

struct InteractionFilter {
  std::uint32_t collisionGroup = 1;
  std::uint32_t collisionMask = 0xFFFFFFFFu;
  std::uint32_t sensorGroup = 1;
  std::uint32_t sensorMask = 0xFFFFFFFFu;
  std::uint32_t fluidGroup = 1;
  std::uint32_t fluidMask = 0xFFFFFFFFu;

  constexpr bool operator==(const InteractionFilter&) const = default;

  constexpr bool shouldCollide(const InteractionFilter& o) const {
    return (collisionGroup & o.collisionMask) && (o.collisionGroup & collisionMask);
  }
  constexpr bool shouldSense(const InteractionFilter& o) const {
    return (sensorGroup & o.sensorMask) && (o.sensorGroup & sensorMask);
  }
  constexpr bool shouldFlow(const InteractionFilter& o) const {
    return (fluidGroup & o.fluidMask) && (o.fluidGroup & fluidMask);
  }
};

}  // namespace platform::phys
