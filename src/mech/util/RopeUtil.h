#pragma once
// RopeUtil: lays rope links along a finger's path and asks for the pins
// between them. Links are laid every 42.5 px (a 50 px link × 0.85), each
// pinned to the element before it where that one ended; while the rope is
// drawn its links are locked in place and pass through everything.

#include <memory>

#include "platform/core/Value.h"
#include "platform/phys/Vec2.h"

namespace platform::phys {
class Body;
}

namespace mech {

class RopeToolVO;

class RopeUtil {
 public:
  // Distance between the ends of neighbouring links (px).
  static constexpr double STEP = 50 * 0.85;

  // Lays every link that fits between the record's chain end and the finger
  // (world point); the chain end moves to the last link's end.
  static void createRope(platform::phys::Vec2 finger, RopeToolVO& record);
  // Sends "createRopeJointCommand": a stiff pin between the bodies at the
  // anchors (each in its body's frame), its hidden view placed at `point`
  // (world); `property` settings are copied onto the joint.
  static void createRopeJoint(const std::shared_ptr<platform::phys::Body>& body1,
                              const std::shared_ptr<platform::phys::Body>& body2,
                              platform::phys::Vec2 anchor1, platform::phys::Vec2 anchor2,
                              platform::phys::Vec2 point, const platform::core::Value& property = {});
};

}  // namespace mech
