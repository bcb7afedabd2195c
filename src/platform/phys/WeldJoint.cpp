/*
 * Adds one row for the relative angle to the pivot's rows, so the shared row solver holds both the
 * anchors and the turn.
 */
#include "platform/phys/WeldJoint.h"

#include "platform/phys/Body.h"

namespace platform::phys {

std::shared_ptr<WeldJoint> WeldJoint::create(std::shared_ptr<Body> body1, std::shared_ptr<Body> body2,
                                             Vec2 anchor1, Vec2 anchor2, std::optional<double> phase) {
  // Taken before the moves below empty the body pointers.
  const double p = phase ? *phase : (body1 && body2 ? body2->rotation() - body1->rotation() : 0.0);
  std::shared_ptr<WeldJoint> j(new WeldJoint(std::move(body1), std::move(body2)));
  j->anchor1 = anchor1;
  j->anchor2 = anchor2;
  j->phase = p;
  return j;
}

void WeldJoint::rows(const std::vector<Pose>& poses, std::vector<Row>& out) const {
  pivotRows(poses, out);
  Row r;
  r.value = poses[1].angle - poses[0].angle;
  // Angles are not wrapped, so phases 0 and 2π differ.
  r.min = r.max = phase;
  r.add(bodyAt(0), {}, -1);
  r.add(bodyAt(1), {}, 1);
  out.push_back(r);
}

}  // namespace platform::phys
