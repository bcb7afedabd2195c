/*
 * Holds the two anchors together with one row per world axis, each measuring how far anchor2 lies
 * from anchor1 along it.
 */
#include "platform/phys/PivotJoint.h"

#include "platform/phys/Body.h"

namespace platform::phys {

std::shared_ptr<PivotJoint> PivotJoint::create(std::shared_ptr<Body> body1, std::shared_ptr<Body> body2,
                                               Vec2 anchor1, Vec2 anchor2) {
  std::shared_ptr<PivotJoint> j(new PivotJoint(std::move(body1), std::move(body2)));
  j->anchor1 = anchor1;
  j->anchor2 = anchor2;
  return j;
}

void PivotJoint::pivotRows(const std::vector<Pose>& poses, std::vector<Row>& out) const {
  const Vec2 r1 = poses[0].arm(anchor1), r2 = poses[1].arm(anchor2);
  const Vec2 d = (poses[1].cog + r2) - (poses[0].cog + r1);
  // An offset d of (3, -2) gives rows with values 3 and -2. The axes stay fixed in the world, so
  // each body's arm is simply the one to its own anchor.
  for (Vec2 n : {Vec2{1, 0}, Vec2{0, 1}}) {
    Row r;
    r.value = d.dot(n);
    r.add(bodyAt(0), -n, -r1.cross(n));
    r.add(bodyAt(1), n, r2.cross(n));
    out.push_back(r);
  }
}

void PivotJoint::rows(const std::vector<Pose>& poses, std::vector<Row>& out) const { pivotRows(poses, out); }

std::vector<Vec2> PivotJoint::debugSegments() const {
  if (!bodies()[0] || !bodies()[1]) return {};
  const Vec2 a = bodies()[0]->localPointToWorld(anchor1), b = bodies()[1]->localPointToWorld(anchor2);
  // Points are read in pairs: the gap between the anchors, then a line from each body's centre of
  // mass to its anchor.
  return {a, b, bodies()[0]->worldCOM(), a, bodies()[1]->worldCOM(), b};
}

}  // namespace platform::phys
