/*
 * Builds the joint and states its angle relation as a single row, reading the poses in the order
 * of the two bodies.
 */
#include "platform/phys/AngleJoint.h"

namespace platform::phys {

std::shared_ptr<AngleJoint> AngleJoint::create(std::shared_ptr<Body> body1, std::shared_ptr<Body> body2,
                                               double jointMin, double jointMax, double ratio) {
  std::shared_ptr<AngleJoint> j(new AngleJoint(std::move(body1), std::move(body2)));
  j->jointMin = jointMin;
  j->jointMax = jointMax;
  j->ratio = ratio;
  return j;
}

void AngleJoint::rows(const std::vector<Pose>& poses, std::vector<Row>& out) const {
  Row r;
  r.value = ratio * poses[1].angle - poses[0].angle;
  r.min = jointMin;
  // Reversed limits collapse to jointMin: 1 and 0.5 give the range 1 to 1.
  r.max = std::max(jointMin, jointMax);
  r.add(bodyAt(0), {}, -1);
  r.add(bodyAt(1), {}, ratio);
  out.push_back(r);
}

}  // namespace platform::phys
