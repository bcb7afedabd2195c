/*
 * Expresses the joint as two rows measured in a frame that turns with body 1: the offset between
 * the anchors across the line and the offset along it. Only the second takes its limits from
 * jointMin and jointMax.
 */
#include "platform/phys/LineJoint.h"

#include "platform/phys/Body.h"

namespace platform::phys {

std::shared_ptr<LineJoint> LineJoint::create(std::shared_ptr<Body> body1, std::shared_ptr<Body> body2,
                                             Vec2 anchor1, Vec2 anchor2, Vec2 direction, double jointMin,
                                             double jointMax) {
  std::shared_ptr<LineJoint> j(new LineJoint(std::move(body1), std::move(body2)));
  j->anchor1 = anchor1;
  j->anchor2 = anchor2;
  j->direction = direction;
  j->jointMin = jointMin;
  j->jointMax = jointMax;
  return j;
}

void LineJoint::rows(const std::vector<Pose>& poses, std::vector<Row>& out) const {
  const double len = direction.length();
  // A zero direction cannot be normalised, so it falls back to the default y axis.
  const Vec2 dir = len > 0 ? direction / len : Vec2{0, 1};
  const Vec2 r1 = poses[0].arm(anchor1), r2 = poses[1].arm(anchor2);
  const Vec2 d = (poses[1].cog + r2) - (poses[0].cog + r1);
  // With body 1 unturned and direction (0, 2), u is (0, 1) and n is (-1, 0); an offset d of (3,
  // 40) then reads -3 across and 40 along.
  const Vec2 u = dir.rotated(poses[0].angle), n{-u.y, u.x};
  Row across;
  across.value = d.dot(n);
  // The line turns with body 1, so that body's arm reaches to anchor2 (r1 + d). With r1 alone the
  // row would miss the change in d·n caused by the turning axis.
  across.add(bodyAt(0), -n, -(r1 + d).cross(n));
  across.add(bodyAt(1), n, r2.cross(n));
  out.push_back(across);
  Row along;
  along.value = d.dot(u);
  along.min = jointMin;
  // Reversed limits collapse onto jointMin: 50 and 20 give a fixed distance of 50.
  along.max = std::max(jointMin, jointMax);
  along.add(bodyAt(0), -u, -(r1 + d).cross(u));
  along.add(bodyAt(1), u, r2.cross(u));
  out.push_back(along);
}

std::vector<Vec2> LineJoint::debugSegments() const {
  if (!bodies()[0] || !bodies()[1]) return {};
  const double len = direction.length();
  const Vec2 u = bodies()[0]->localVectorToWorld(len > 0 ? direction / len : Vec2{0, 1});
  const Vec2 a = bodies()[0]->localPointToWorld(anchor1);
  return {a + u * jointMin, a + u * jointMax, a, bodies()[1]->localPointToWorld(anchor2)};
}

}  // namespace platform::phys
