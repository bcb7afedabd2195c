// Ropes as the rope tool makes them (links 42.5 × 6 px, 3.5 g, on 60 Hz
// critically damped pins) that seeded random use of the program once flung to
// the speed cap, millions of units away. A rope flings a link at most a few
// times as fast as what drives it:
// - a rope drawn taut between two fixed points, struck in its middle by the
//   cradle's 22 g steel ball or a 200 g one (the pins stretch 15 px and the
//   chain folds about the ball). The links' tension stiffens their turning in
//   the joints; the contact must turn them with that inertia too, or the
//   spin it gives a link by the link's own is, to the joints, a heavy turn
//   that they pass on (RowBlock::form);
// - a rope from a fixed point to a 55–200 g box that swings square to it (a
//   drawn box flung on a rope tied to a joint's marker). The block's soft
//   pins spring on the mass they hold (RowBlock::takeHeldMasses); on links
//   this light, turning far within a step, that stiffness took the miss of
//   the block's linear view of the step for a stretch. A pin whose link
//   turns that far springs on its own mass, and takes the held one back by
//   degrees, or the stretch it carries as it stiffens comes out as speed;
// - a rope let go after its first pin held a heavy body down (its links
//   locked, as the rope tool draws them). What the pin gave that body, warm
//   started on the link once it is free, flung it (RowJoint::
//   dropImpulsesOfOtherMasses).

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "JointScenes.h"
#include "PhysFixture.h"
#include "platform/phys/InteractionGroup.h"
#include "platform/phys/PivotJoint.h"

namespace platform::phys::test {
namespace {

struct Strike {
  double speed;  // px/s, the ball's at the start, square to the rope
  double grams;  // the ball's mass
};

// The fastest of the rope's links over the next `steps` steps.
double fastestLinkOver(World& w, const scenes::LaidRope& rope, int steps) {
  double fastest = 0;
  for (int s = 0; s < steps; ++s) {
    w.step(kDt, 40, 40);
    for (const auto& l : rope.links) fastest = std::max(fastest, l->velocity().length());
  }
  return fastest;
}

// The fastest link over 10 s after the strike.
double fastestLink(const Strike& c) {
  constexpr double kLink = 42.5;
  constexpr int kLinks = 7;
  World w;
  w.setGravity({0, 2000});
  const Vec2 a{1056, 876}, dir = Vec2{279, -104} * (1 / Vec2{279, -104}.length());
  const Vec2 across{-dir.y, dir.x};
  const auto rope = scenes::layRope(w, InteractionGroup::create(true), w.staticBody(), a, dir, kLinks);
  // The rope's end tied half a unit beyond its length.
  scenes::ropePin(w, rope.links.back(), w.staticBody(), rope.end + dir * 0.5);
  const Vec2 middle = a + dir * (kLinks * kLink / 2);
  auto ball = addBall(w, BodyType::Dynamic, middle + across * 100, 30, Material::steel());
  ball->setMass(c.grams);
  ball->setVelocity(across * -c.speed);
  return fastestLinkOver(w, rope, 600);
}

TEST(RopeStrikeTest, ATautRopeStruckByAHeavyBallFlingsNoLinkFasterThanTheBlow) {
  for (const Strike& c : {Strike{1000, 22.054}, Strike{2000, 22.054}, Strike{1000, 200}, Strike{2000, 200}}) {
    SCOPED_TRACE(::testing::Message() << c.grams << " g at " << c.speed << " px/s");
    EXPECT_LT(fastestLink(c), 3 * c.speed);
  }
}

// A rope of `links` links, laid straight from a fixed point to a 30 px box of
// `grams` that moves square to it at `speed`, its end pins soft as the rope
// tool's. The fastest link over 5 s.
double fastestYanked(int links, double grams, double speed) {
  World w;
  w.setGravity({0, 2000});
  const Vec2 top{828, 1351}, dir = Vec2{-200, -659} * (1 / Vec2{-200, -659}.length());
  auto group = InteractionGroup::create(true);
  const auto rope = scenes::layRope(w, group, w.staticBody(), top, dir, links);
  auto box = addBox(w, BodyType::Dynamic, rope.end + dir * 15, 30, 30);
  box->setMass(grams);
  box->setGroup(group);
  box->setVelocity(Vec2{-dir.y, dir.x} * speed);
  scenes::ropePin(w, rope.links.back(), box, rope.end);
  return fastestLinkOver(w, rope, 300);
}

TEST(RopeStrikeTest, AHeavyBodySwungOnARopeFlingsNoLinkFasterThanItself) {
  for (int links : {7, 17})
    for (double grams : {55.0, 200.0})
      for (double speed : {500.0, 1300.0}) {
        SCOPED_TRACE(::testing::Message() << links << " links, " << grams << " g at " << speed << " px/s");
        EXPECT_LT(fastestYanked(links, grams, speed), 3 * speed + 2000);
      }
}

// A rope drawn from the top of a body of `grams` that rests on the floor,
// its links locked as the rope tool leaves them until the finger lifts, and
// laid 60 px lower than the top (where the body was when the first link was
// laid): for `held` steps the first pin pulls the body into the floor with
// all its spring takes on that body's mass. Then the rope is let go. The
// fastest link over 1 s after that.
double fastestLetGo(double grams, int held) {
  World w;
  w.setGravity({0, 2000});
  addFloor(w);
  auto group = InteractionGroup::create(true);
  auto heavy = addBox(w, BodyType::Dynamic, {400, 1336}, 200, 200);
  heavy->setMass(grams);
  heavy->setGroup(group);
  run(w, 5);
  const Vec2 dir = Vec2{-279, -104} * (1 / Vec2{-279, -104}.length());
  const auto rope = scenes::layRope(w, group, heavy, heavy->localPointToWorld({0, -100}), dir, 8);
  for (const auto& l : rope.links) {
    l->setPosition(l->position() + Vec2{0, 60});
    l->setAllowMovement(false);
    l->setAllowRotation(false);
  }
  run(w, held);
  for (const auto& l : rope.links) {
    l->setAllowMovement(true);
    l->setAllowRotation(true);
  }
  return fastestLinkOver(w, rope, 60);
}

TEST(RopeStrikeTest, ARopeLetGoAfterItsPinHeldAHeavyBodyFlingsNoLink) {
  // What the pin pressed the body down with was found for a link that does
  // not move; pushed on the free link, a 1.5 kg body's share flung it at
  // 700,000 px/s. Let go, the pin only closes its 60 px as it falls.
  for (double grams : {50.0, 1561.6})
    for (int held : {1, 3}) {
      SCOPED_TRACE(::testing::Message() << grams << " g, held " << held << " steps");
      EXPECT_LT(fastestLetGo(grams, held), 2500);
    }
}

}  // namespace
}  // namespace platform::phys::test
