/*
 * Builds the spring for the inherited run(): anchors are settled as world points, measured there,
 * turned into body frames, and the finished constraint is added to the space.
 */
#include "mech/command/joint/CreateSpringJointCommand.h"

#include "mech/MechEngine.h"
#include "mech/joint/JointView.h"
#include "mech/joint/QXSpringJoint.h"
#include "platform/phys/Body.h"
#include "platform/phys/World.h"

namespace mech {

using platform::phys::Vec2;

std::shared_ptr<platform::phys::Constraint> CreateSpringJointCommand::makeJoint(CreateJointVO&,
                                                                                const JointProVO& jp) {
  auto origin = [](const std::shared_ptr<platform::phys::Body>& b) { return b ? b->position() : Vec2{}; };
  const Vec2 p1 = jp.anchor1.value_or(origin(jp.body1));
  const Vec2 p2 = jp.anchor2.value_or(origin(jp.body2));
  auto local = [](const std::shared_ptr<platform::phys::Body>& b, Vec2 p) { return b ? b->worldPointToLocal(p) : p; };
  // The rest length needs the world points, since local ones lie in different frames: (0, 0) and
  // (30, 40) give 50.
  auto spring =
      QXSpringJoint::create(jp.body1, jp.body2, local(jp.body1, p1), local(jp.body2, p2), distance(p1, p2));
  if (jp.property.isObject()) {
    // Settings replace both defaults together: a record with damping alone leaves the frequency as
    // create() made it.
    copyProperty(*spring, jp.property);
  } else {
    spring->frequency = DEFAULT_FREQUENCY;
    spring->damping = DEFAULT_DAMPING;
  }
  MechEngine::getInstance().space().addConstraint(spring);
  return spring;
}

std::string CreateSpringJointCommand::viewClassName() const { return JointView::SPRING_VIEW; }

}  // namespace mech
