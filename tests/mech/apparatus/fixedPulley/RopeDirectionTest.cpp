// Where the fixed pulley's rope ends leave the wheel: a handle stays on its
// circle towards the finger with its 300 px rope tangent to the wheel, and
// a saved handle is taken only when it could stand so.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "mech/apparatus/fixedPulley/RopeDirection.h"

namespace {

using mech::RopeDirection;
using Vec2 = RopeDirection::Vec2;

double len(Vec2 v) { return std::hypot(v.x, v.y); }

TEST(RopeDirectionTest, AHandleFollowsTheFingerWithItsRopeTangentToTheWheel) {
  EXPECT_NEAR(RopeDirection::handleDistance(), 309.724, 1e-3);
  struct Case {
    const char* what;
    Vec2 touch;
    bool left;
    Vec2 place, qieP;
    double rotation;
  } cases[] = {
      {"left, straight below", {-2, 900}, true, {-2, 336.724}, {-76.58, 46.14}, -0.2512},
      {"right, straight below", {-2, 400}, false, {-2, 336.724}, {72.58, 46.14}, 0.2512},
      // Straight out to the left: the rope leaves the wheel's top ...
      {"left, out left", {-500, 27}, true, {-311.724, 27}, {-21.14, -47.58}, 1.3196},
      // ... and the right handle out right leaves from its top as well.
      {"right, out right", {600, 27}, false, {307.724, 27}, {17.14, -47.58}, -1.3196},
      // A finger on the axle keeps the handle below it.
      {"left, on the axle", {-2, 27}, true, {-2, 336.724}, {-76.58, 46.14}, -0.2512},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto d = RopeDirection::toward(c.touch, c.left);
    EXPECT_NEAR(d.place.x, c.place.x, 0.01);
    EXPECT_NEAR(d.place.y, c.place.y, 0.01);
    EXPECT_NEAR(d.qieP.x, c.qieP.x, 0.01);
    EXPECT_NEAR(d.qieP.y, c.qieP.y, 0.01);
    EXPECT_NEAR(d.rotation, c.rotation, 1e-4);
    // The rope is 300 long and meets the radius at a right angle.
    EXPECT_NEAR(len(d.place - d.qieP), 300, 1e-9);
    EXPECT_NEAR((d.place - d.qieP).dot(d.qieP - RopeDirection::kWheel), 0, 1e-9);
  }
}

TEST(RopeDirectionTest, ANewPulleysRopesHangStraightDown) {
  const auto l = RopeDirection::start(true), r = RopeDirection::start(false);
  EXPECT_EQ(l.place, (Vec2{-79, 327}));
  EXPECT_EQ(l.qieP, (Vec2{-79, 27}));
  EXPECT_EQ(r.place, (Vec2{74, 327}));
  EXPECT_EQ(r.qieP, (Vec2{74, 27}));
  EXPECT_NEAR(l.rotation, 0, 1e-12);
  EXPECT_NEAR(r.rotation, 0, 1e-12);
}

TEST(RopeDirectionTest, OnlyAHandleThatCouldStandSoIsTaken) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const auto dragged = RopeDirection::toward({300, 300}, false);
  struct Case {
    Vec2 place, qieP;
    bool ok;
  } cases[] = {
      {RopeDirection::start(true).place, RopeDirection::start(true).qieP, true},
      {RopeDirection::start(false).place, RopeDirection::start(false).qieP, true},
      {dragged.place, dragged.qieP, true},
      {{-2, 500}, {-76.58, 46.14}, false},  // off its circle
      {{-2, 336.72}, {-2, 27}, false},      // tangent point at the axle
      {{nan, 336.72}, {-76.58, 46.14}, false},
      {{-2, 336.72}, {-76.58, std::numeric_limits<double>::infinity()}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(RopeDirection::plausible(c.place, c.qieP), c.ok);
}

}  // namespace
