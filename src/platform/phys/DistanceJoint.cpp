/*
 * Expresses the distance limit as one row, the anchors' separation with its bounds and its rate of
 * change per body.
 */
#include "platform/phys/DistanceJoint.h"

#include "platform/phys/Body.h"

namespace platform::phys {

std::shared_ptr<DistanceJoint> DistanceJoint::create(std::shared_ptr<Body> body1, std::shared_ptr<Body> body2,
                                                     Vec2 anchor1, Vec2 anchor2, double jointMin,
                                                     double jointMax) {
  std::shared_ptr<DistanceJoint> j(new DistanceJoint(std::move(body1), std::move(body2)));
  j->anchor1 = anchor1;
  j->anchor2 = anchor2;
  j->jointMin = jointMin;
  j->jointMax = jointMax;
  return j;
}

void DistanceJoint::rows(const std::vector<Pose>& poses, std::vector<Row>& out) const {
  const Vec2 r1 = poses[0].arm(anchor1), r2 = poses[1].arm(anchor2);
  const Vec2 d = (poses[1].cog + r2) - (poses[0].cog + r1);
  const double len = d.length();
  // Closer than 1e-9 the division gives no usable direction, so the last one is kept, at first (0,
  // 1).
  const Vec2 n = len > 1e-9 ? d / len : lastDirection_;
  lastDirection_ = n;
  Row r;
  r.value = len;
  r.min = jointMin;
  // A jointMax below jointMin is raised to it: 50 and 30 hold the length at 50.
  r.max = std::max(jointMin, jointMax);
  // Moving body 1 along n shortens the distance, moving body 2 lengthens it, hence the opposite
  // signs.
  r.add(bodyAt(0), -n, -r1.cross(n));
  r.add(bodyAt(1), n, r2.cross(n));
  out.push_back(r);
}

double DistanceJoint::length() const {
  // Zero also stands for an unset body, not just for anchors that meet.
  if (!bodies()[0] || !bodies()[1]) return 0;
  return (bodies()[1]->localPointToWorld(anchor2) - bodies()[0]->localPointToWorld(anchor1)).length();
}

std::vector<Vec2> DistanceJoint::debugSegments() const {
  if (!bodies()[0] || !bodies()[1]) return {};
  return {bodies()[0]->localPointToWorld(anchor1), bodies()[1]->localPointToWorld(anchor2)};
}

}  // namespace platform::phys
