#include "mech/joint/QXSpringJoint.h"

#include "platform/phys/Body.h"

namespace mech {

QXSpringJoint::QXSpringJoint(BodyPtr b1, BodyPtr b2, Vec2 a1, Vec2 a2, double length)
    : ElasticConstraint(std::move(b1), std::move(b2), a1, a2, length) {
  // The frame loop runs it, not the world's step.
  validateEachStep = false;
  stiff = false;
}

std::shared_ptr<QXSpringJoint> QXSpringJoint::create(BodyPtr body1, BodyPtr body2, Vec2 anchor1, Vec2 anchor2,
                                                     double springLength) {
  return std::shared_ptr<QXSpringJoint>(
      new QXSpringJoint(std::move(body1), std::move(body2), anchor1, anchor2, springLength));
}

void QXSpringJoint::validate() {
  auto push = measure();
  if (!push || !push->anyActs) return;
  const Vec2 s = push->force * (SPRING_FORCE_SCALE * leapfrogShare());
  kick(*push, s);
}

}  // namespace mech
