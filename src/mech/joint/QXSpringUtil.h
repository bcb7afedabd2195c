#pragma once
// QXSpringUtil: the one call with which apparatus make an app's own spring
// with its view: it asks "createSpringJointCommand" for it, so the spring
// comes back in the world with its SpringJointView (when that view class is
// registered) drawing floor(length / 10) coil zigzags.

#include <memory>

#include "platform/phys/Vec2.h"

namespace platform::phys {
class Body;
}

namespace mech {

class QXSpringJoint;

class QXSpringUtil {
 public:
  // Anchors in the bodies' frames; frequency is a whole number (a fraction is
  // dropped). With allowFrameworkSave false the view stays out of scene records.
  static std::shared_ptr<QXSpringJoint> createSpring(const std::shared_ptr<platform::phys::Body>& body1,
                                                     const std::shared_ptr<platform::phys::Body>& body2,
                                                     platform::phys::Vec2 anchor1,
                                                     platform::phys::Vec2 anchor2, double frequency = 1,
                                                     double damping = 0, bool allowFrameworkSave = true);
};

}  // namespace mech
