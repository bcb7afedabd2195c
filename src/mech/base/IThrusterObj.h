#pragma once
// IThrusterObj: what an item needs of a thruster fixed to its body: per-frame
// upkeep, this step's impulse (g·px/s) and the point it acts at, its saved
// form (a ThrusterVO record: anchor, follow, forceValue, offsetRota) and
// its removal. Thrusters are made by the thruster module through
// MechanicsBase::setThrusterMaker.

#include "platform/core/Value.h"
#include "platform/phys/Vec2.h"

namespace mech {

class IThrusterObj {
 public:
  virtual ~IThrusterObj() = default;
  virtual void update() = 0;
  virtual platform::phys::Vec2 getForce() = 0;
  // World position of the thruster's sensor body.
  virtual platform::phys::Vec2 thrusterPosition() const = 0;
  virtual platform::core::Value vo() const = 0;
  virtual void destory() = 0;
};

}  // namespace mech
