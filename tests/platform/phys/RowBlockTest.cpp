// Joints solved together as one block, where some of their rows repeat what
// others already hold.
// - A lever's beam pinned at its pivot and once more by a bearing, a hook
//   pinned on the beam and a rubber band's end hooked on that: the beam's
//   four pin rows hold its three freedoms, so one of them only repeats the
//   others. The position pass must drop that one freedom and still use every
//   row that holds the light bodies beyond it; dropping the row that came up
//   first instead left the repeated one to place the band's end by a
//   round-off's pivot, which threw it a billion pixels in one pass (a band
//   hung on a lever the bearing tool had fixed, in seeded random use).

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/phys/PhysFixture.h"
#include "platform/phys/PivotJoint.h"

namespace platform::phys {
namespace {

using test::addBox;
using test::kDt;

std::shared_ptr<PivotJoint> pin(World& w, const std::shared_ptr<Body>& a, const std::shared_ptr<Body>& b, Vec2 at) {
  auto j = PivotJoint::create(a, b, a->worldPointToLocal(at), b->worldPointToLocal(at));
  w.addConstraint(j);
  return j;
}

TEST(RowBlock, ABeamPinnedTwiceHoldsTheLightBodiesHookedOnIt) {
  World w;
  w.setGravity({0, 2000});
  // The lever: a kinematic stand, a 376.6 g beam tilted 0.29 rad on a pin
  // at its centre, and the bearing's pin 182 px along it.
  auto stand = addBox(w, BodyType::Kinematic, {1578, 815}, 30, 600);
  auto beam = addBox(w, BodyType::Dynamic, {1576, 556.6}, 680, 71);
  beam->setMass(376.584);
  beam->setRotation(-0.2929447896385698);
  pin(w, stand, beam, beam->position());
  pin(w, w.staticBody(), beam, beam->localPointToWorld({-182.2, 0}));
  // A 0.368 g hook that does not turn, pinned on the beam 292 px out; a
  // band's 0.1 g end hooked on it, and the band's 0.7 g first segment pinned
  // to that end.
  const Vec2 at = beam->localPointToWorld({-292.5, 0});
  auto hook = addBox(w, BodyType::Dynamic, at, 20, 20);
  hook->setMass(0.368);
  hook->setAllowRotation(false);
  auto end = addBox(w, BodyType::Dynamic, at, 24, 24);
  end->setMass(0.1);
  auto segment = addBox(w, BodyType::Dynamic, at, 20, 30);
  segment->setMass(0.7);
  for (auto& b : {hook, end, segment})
    for (auto& s : b->shapes()) s->setSensorEnabled(true);
  pin(w, beam, hook, at);
  pin(w, hook, end, at);
  pin(w, segment, end, at);
  const std::vector<std::shared_ptr<Body>> light{hook, end, segment};
  double farthest = 0, fastest = 0;
  for (int s = 0; s < 120; ++s) {
    w.step(kDt, 40, 40);
    for (auto& b : light) {
      farthest = std::max(farthest, (b->position() - at).length());
      fastest = std::max(fastest, b->velocity().length());
    }
  }
  // All of it hangs still where it was put: the beam cannot turn.
  EXPECT_LT(farthest, 0.5);
  EXPECT_LT(fastest, 10);
  EXPECT_NEAR(beam->rotation(), -0.2929447896385698, 1e-6);
}

}  // namespace
}  // namespace platform::phys
