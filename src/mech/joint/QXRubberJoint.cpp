/*
 * Pulls two bodies together with opposite impulses while the band between them is stretched.
 * beginStep() raises inStep_ for the length of one validate() call, which measures the band and
 * pushes.
 */
#include "mech/joint/QXRubberJoint.h"

#include "platform/phys/Body.h"

namespace mech {

QXRubberJoint::QXRubberJoint(BodyPtr b1, BodyPtr b2, Vec2 a1, Vec2 a2, double length)
    : ElasticConstraint(std::move(b1), std::move(b2), a1, a2, length) {
  validateEachStep = true;
  stiff = false;
}

std::shared_ptr<QXRubberJoint> QXRubberJoint::create(BodyPtr body1, BodyPtr body2, Vec2 anchor1, Vec2 anchor2,
                                                     double springLength) {
  return std::shared_ptr<QXRubberJoint>(
      new QXRubberJoint(std::move(body1), std::move(body2), anchor1, anchor2, springLength));
}

void QXRubberJoint::beginStep(double) {
  if (!validateEachStep) return;
  struct InStep {
    bool& flag;
    explicit InStep(bool& f) : flag(f) { flag = true; }
    ~InStep() { flag = false; }  // also when validate() refuses
  } guard(inStep_);
  validate();
}

void QXRubberJoint::validate() {
  auto push = measure();
  if (!push) return;
  // Stored before the exits below, so the length is current even when nothing is pushed.
  currentDis = push->r;
  if (push->r < springLength) return;  // slack: no pull, no damping
  if (isWorldBody(body1()) || isWorldBody(body2())) return;
  // The flag tells stepLeapfrogShare() whether this push falls inside a world step; a direct
  // validate() call passes false.
  const Vec2 s = push->force * (RUBBER_FORCE_SCALE * stepLeapfrogShare(inStep_));
  body1()->applyImpulse(s, push->p1);
  body2()->applyImpulse(-s, push->p2);
}

}  // namespace mech
