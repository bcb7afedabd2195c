#pragma once
// IThruster: an item that holds thrusters. The frame loop reads the push of
// each of them every frame, in the item's list order, to draw it as a "T"
// arrow and count it in the body's forces.

#include <vector>

#include "platform/phys/Vec2.h"

namespace interfaces {

class IThruster {
 public:
  virtual ~IThruster() = default;
  // The force of each thruster as the impulse it gives per step (g·px/s),
  // in list order (each thruster's getForce()).
  virtual std::vector<platform::phys::Vec2> getThrusterForces() const = 0;
};

}  // namespace interfaces
