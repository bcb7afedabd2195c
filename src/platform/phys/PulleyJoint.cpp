/*
 * Treats both stretches of the rope as a single row whose value is their weighted total length, so
 * one stretch can lengthen while the other shortens. length() computes the same sum from the
 * bodies' present positions, outside the solver.
 */
#include "platform/phys/PulleyJoint.h"

#include "platform/phys/Body.h"

namespace platform::phys {

std::shared_ptr<PulleyJoint> PulleyJoint::create(std::array<std::shared_ptr<Body>, 4> bodies,
                                                 std::array<Vec2, 4> anchors, double jointMin,
                                                 double jointMax, double ratio) {
  std::shared_ptr<PulleyJoint> j(new PulleyJoint({bodies[0], bodies[1], bodies[2], bodies[3]}));
  j->anchors = anchors;
  j->jointMin = jointMin;
  j->jointMax = jointMax;
  j->ratio = ratio;
  return j;
}

void PulleyJoint::rows(const std::vector<Pose>& poses, std::vector<Row>& out) const {
  Vec2 r[4], p[4];
  for (int i = 0; i < 4; ++i) {
    r[i] = poses[i].arm(anchors[i]);
    p[i] = poses[i].cog + r[i];
  }
  const Vec2 d1 = p[1] - p[0], d2 = p[3] - p[2];
  const double l1 = d1.length(), l2 = d2.length();
  // A stretch of almost no length has no direction, and dividing by it would blow up, so the last
  // good one is reused. The members are mutable because rows() is const.
  const Vec2 u1 = l1 > 1e-9 ? d1 / l1 : last1_, u2 = l2 > 1e-9 ? d2 / l2 : last2_;
  last1_ = u1;
  last2_ = u2;
  Row row;
  // With ratio 2, stretches of 100 and 50 px count as 200.
  row.value = l1 + ratio * l2;
  row.min = jointMin;
  row.max = std::max(jointMin, jointMax);
  // Each end is weighted by how its motion along the rope changes the length. Turning the
  // direction itself adds nothing, so plain arms are enough, and the second stretch carries the
  // ratio in its linear and angular parts alike.
  row.add(bodyAt(0), -u1, -r[0].cross(u1));
  row.add(bodyAt(1), u1, r[1].cross(u1));
  row.add(bodyAt(2), u2 * -ratio, -ratio * r[2].cross(u2));
  row.add(bodyAt(3), u2 * ratio, ratio * r[3].cross(u2));
  out.push_back(row);
}

std::pair<Body*, Body*> PulleyJoint::engineBodies() const { return {bodies()[1].get(), bodies()[3].get()}; }

double PulleyJoint::length() const {
  // A missing body gives 0, which is therefore not proof of a slack rope.
  for (const auto& b : bodies())
    if (!b) return 0;
  Vec2 p[4];
  for (int i = 0; i < 4; ++i) p[i] = bodies()[i]->localPointToWorld(anchors[i]);
  return (p[1] - p[0]).length() + ratio * (p[3] - p[2]).length();
}

std::vector<Vec2> PulleyJoint::debugSegments() const {
  for (const auto& b : bodies())
    if (!b) return {};
  std::vector<Vec2> out;
  // In anchor order the four points pair up as the two stretches of rope.
  for (int i = 0; i < 4; ++i) out.push_back(bodies()[i]->localPointToWorld(anchors[i]));
  return out;
}

}  // namespace platform::phys
