// Contacts at rest and rolling, against what a real bench does: a pile of
// boxes settles and stays where it stood, a box on a board below its
// friction angle never creeps, and a round body rolls down a slope at
// (2/3)·g·sinθ, the closed form for a solid disc rolling without slipping.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/phys/ContactScenes.h"
#include "platform/phys/InteractionListener.h"
#include "platform/phys/PhysFixture.h"

namespace platform::phys::test {
namespace {

constexpr double kG = 2000;

using scenes::Slope;

// 10 columns of 20 aluminium boxes standing 2 px apart on the floor, as the
// step benchmark's pile stands: the edge columns have nothing to lean on.
TEST(Contact, APileOfBoxesSettlesWhereItStands) {
  World w;
  addFloor(w);
  constexpr int kColumns = 10, kRows = 20;
  std::vector<std::shared_ptr<Body>> boxes;
  for (int i = 0; i < kColumns * kRows; ++i)
    boxes.push_back(addBox(w, BodyType::Dynamic,
                           {500 + (i % kColumns) * 42.0, 1436 - 20.5 - (i / kColumns) * 42.0}, 40, 40));
  run(w, 5 * 60);
  double fastest = 0, turning = 0, shift = 0;
  for (int i = 0; i < kColumns * kRows; ++i) {
    fastest = std::max(fastest, boxes[i]->velocity().length());
    turning = std::max(turning, std::fabs(boxes[i]->angularVel()));
    shift = std::max(shift, std::fabs(boxes[i]->position().x - (500 + (i % kColumns) * 42.0)));
  }
  EXPECT_LT(fastest, 1.0) << "px/s";
  EXPECT_LT(turning, 0.01) << "rad/s";
  EXPECT_LT(shift, 1.0) << "px sideways";
}

// A box resting on the floor in steps of 1/120 s, then let go of its weight
// for a step twice as long: its contact held the weight's impulse of the
// short step and takes all it pushes back in the long one, so the box stays
// put. (Pushing twice what it remembered, the contact could take back only
// half: the box left the floor, and a light band pressed under a weight was
// flung to the speed cap once the hook that pressed it broke.)
TEST(Contact, AContactTakesBackWhatItPushesAfterAShorterStep) {
  World w;
  w.setGravity({0, kG});
  addFloor(w);
  auto box = addBox(w, BodyType::Dynamic, {1024, 1436 - 20}, 40, 40);
  for (int i = 0; i < 120; ++i) w.step(kDt / 2, 40, 40);
  w.setGravity({0, 0});
  w.step(kDt, 40, 40);
  EXPECT_LT(box->velocity().length(), 1.0) << "px/s";
}

// Columns 50 and 70 boxes high and a pile of 1,500 (50 columns of 30), let
// go 2 px apart (ContactScenes.h): no box ever moves faster than a fall from
// the top, √(2gh), none shifts against the one below by more than its gap
// and 1 px, and every box is below 1 px/s for the last second of the run
// (settled within 5 s). Landing whole steps at a time, each box sank some
// 10 px into the one below, the columns sank over 100 px into themselves
// and rang for seconds. The bench runs them for 10 s.
TEST(Contact, TallColumnsAndPilesLandWithoutSinkingAndSettle) {
  struct Case {
    int columns, rows;
    double seconds;
  };
  for (const Case& c : {Case{1, 50, 5}, Case{1, 70, 5}, Case{50, 30, 3}}) {
    SCOPED_TRACE(testing::Message() << c.columns << " columns of " << c.rows);
    const auto r = scenes::boxPile(c.columns, c.rows, c.seconds);
    EXPECT_LT(r.fastest, r.fallSpeed) << "px/s";
    EXPECT_LT(r.sink, 1.0) << "px beyond the gap";
    EXPECT_LT(r.settledAfter, c.seconds - 1) << "s, the last time a box moved at 1 px/s";
  }
}

// A box let go 30 px above another, on the floor, lands on it at 350 px/s,
// 6 px a step: it never ends a step half a px inside it, and the pair is
// first heard touching once the boxes touch (what stops the falling box
// short of sinking in, before they touch, is no interaction).
TEST(Contact, ABoxLandingOnAnotherIsHeardWhenItTouches) {
  World w;
  addFloor(w);
  auto lower = addBox(w, BodyType::Dynamic, {500, 1436 - 20}, 40, 40);
  auto upper = addBox(w, BodyType::Dynamic, {500, 1436 - 60 - 30}, 40, 40);
  auto t = CbType::create("box");
  lower->cbTypes().add(t);
  upper->cbTypes().add(t);
  int begins = 0;
  double gapAtBegin = 1e9, deepest = 0;
  auto gap = [&] { return (lower->position().y - 20) - (upper->position().y + 20); };
  w.addListener(InteractionListener::create(CbEvent::Begin, InteractionType::Collision, {t}, {t},
                                            [&](InteractionCallback&) {
                                              if (begins++ == 0) gapAtBegin = gap();
                                            }));
  for (int i = 0; i < 60; ++i) {
    w.step(kDt, 40, 40);
    deepest = std::max(deepest, -gap());
  }
  EXPECT_GE(begins, 1);
  EXPECT_LE(gapAtBegin, 0) << "px: touching when first heard";
  EXPECT_LT(deepest, 0.5) << "px into the lower box";
}

// Aluminium on aluminium holds up to atan(0.6) = 31°; a stack of three
// 100 × 30 boxes tips only beyond atan(100 / 90) = 48°; stacks of 40 px
// cubes stand on the level board (five of them rocked and crept when each
// contact's two points were solved one after the other).
TEST(Contact, BoxesAtRestOnABoardNeverCreep) {
  struct Case {
    double degrees;
    Vec2 size;
    int stacked;
  };
  for (const Case& c :
       {Case{0, {40, 40}, 1}, Case{15, {40, 40}, 1}, Case{28, {40, 40}, 1}, Case{0, {40, 40}, 3},
        Case{0, {40, 40}, 5}, Case{0, {100, 30}, 3}, Case{15, {100, 30}, 3}, Case{28, {100, 30}, 3}}) {
    SCOPED_TRACE(std::to_string(c.degrees) + "°, " + std::to_string(c.stacked) + " of " +
                 std::to_string(c.size.x) + " × " + std::to_string(c.size.y));
    const scenes::Creep creep = scenes::restingCreep(c.degrees, Material::al(), c.size, c.stacked);
    EXPECT_LT(creep.distance, 1e-3) << "px down the slope in 20 s";
    EXPECT_LT(creep.fastest, 1e-2) << "px/s";
  }
}

TEST(Contact, BeyondItsFrictionAngleABoxSlides) {
  Slope s(33);
  auto box = addBox(s.w, BodyType::Dynamic, s.at(-1000, 20 - 0.05), 40, 40);
  box->setRotation(s.theta);
  s.run(15);
  const double v0 = box->velocity().dot(s.along);
  s.run(60);
  // Sliding on dynamic friction 0.5: a = g·(sinθ − 0.5·cosθ).
  const double a = kG * (std::sin(s.theta) - 0.5 * std::cos(s.theta));
  EXPECT_NEAR(box->velocity().dot(s.along) - v0, a, 1e-3 * a);
}

// A box over a ledge's edge rests on its one inner point while its centre
// is over the ledge, and tips off once the centre is beyond the edge.
TEST(Contact, ABoxOverALedgeTipsOnlyWithItsCentreBeyondTheEdge) {
  for (double overhang : {0.4, 0.45, 0.55, 0.6}) {
    SCOPED_TRACE("overhang " + std::to_string(overhang));
    World w;
    addFloor(w);
    addBox(w, BodyType::Kinematic, {500, 1000}, 400, 40);  // its top at y 980, its right edge at x 700
    const double edge = 700, side = 40;
    auto box =
        addBox(w, BodyType::Dynamic, {edge - side / 2 + overhang * side, 980 - side / 2 + 0.05}, side, side);
    run(w, 60);
    if (overhang < 0.5) {
      EXPECT_NEAR(box->rotation(), 0, 1e-3);
      EXPECT_LT(box->velocity().length(), 1e-2) << "px/s";
    } else {
      EXPECT_GT(box->rotation(), 0.5) << "tipped off the edge";
    }
  }
}

// A steel ball and a drawn (aluminium) circle on the aluminium board.
TEST(Contact, RoundBodiesRollDownASlopeAtTwoThirdsOfGSinTheta) {
  struct Case {
    const char* name;
    Material material;
    double radius;
  };
  for (const Case& c : {Case{"steel ball", Material::steel(), 20}, Case{"drawn circle", Material::al(), 30}})
    for (double degrees : {5.0, 10.0, 20.0, 30.0, 45.0}) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(degrees) + "°");
      const scenes::Rolling r = scenes::rollingGain(degrees, c.material, c.radius);
      const double exact = 2.0 / 3.0 * kG * std::sin(degrees * M_PI / 180);
      EXPECT_NEAR(r.gain, exact, 1e-3 * exact) << "px/s in 1 s";
      EXPECT_LT(r.slip, 0.5) << "rolls without slipping";
    }
}

}  // namespace
}  // namespace platform::phys::test
