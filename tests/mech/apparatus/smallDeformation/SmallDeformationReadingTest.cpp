// The small-deformation set-up's optical lever against its closed form:
// at rest the beam meets mirror 2's left face near (825, 149.7) and mirror
// 1's right face near (415, 68.2); two reflections turn the outgoing beam by
// twice the angle between the mirrors, so turning both together leaves it
// as it was; pressing moves the spot down the ruler by what the two legs of
// the path give, L (tan b - tan(b - 0.01)) + D (tan a - tan(a - 0.02)).

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "mech/apparatus/smallDeformation/SmallDeformationReading.h"

namespace {

using mech::smallDeformation::SmallDeformationReading;
using Vec2 = SmallDeformationReading::Vec2;
constexpr double kRise = std::numbers::pi / 16;  // 11.25 degrees

// An upright ruler whose reading face stands at x, centred on y, reading downward.
SmallDeformationReading::Screen rulerAt(double x, double y = 0) { return {{x, y}, {0, 1}, 470}; }

double angleOf(Vec2 d) { return std::atan2(d.y, d.x); }

TEST(SmallDeformationReadingTest, AtRestTheBeamRunsBetweenTheMirrorsAsLaidOut) {
  const auto path = SmallDeformationReading::deskPath({0, 0}, 0, 0, rulerAt(1400));
  ASSERT_EQ(path.points.size(), 4u) << "tip, mirror 2, mirror 1, ruler";
  EXPECT_NEAR(path.points[0].x, 272.5, 0.1);
  EXPECT_NEAR(path.points[0].y, 259.6, 0.1);
  EXPECT_NEAR(path.points[1].x, 825, 1e-9);
  EXPECT_NEAR(path.points[1].y, 149.7, 0.1);
  EXPECT_NEAR(path.points[2].x, 415, 1e-9);
  EXPECT_NEAR(path.points[2].y, 68.2, 0.1);
  ASSERT_TRUE(path.spot);
  EXPECT_NEAR(angleOf(path.out), -kRise, 1e-12) << "it leaves rising 11.25 degrees";
  EXPECT_NEAR(path.spot->y, 68.2 - 985 * std::tan(kRise), 0.1);
}

TEST(SmallDeformationReadingTest, TheOutgoingBeamTurnsByTwiceTheAngleBetweenTheMirrors) {
  struct Case {
    double turn1, turn2, expected;
  } cases[] = {
      {0.005, -0.005, 0.02},   // pressed: clockwise, down the ruler
      {0.005, 0.005, 0},       // both together: still parallel, no turn
      {0, -0.005, 0.01},       // one mirror alone
      {-0.005, 0.005, -0.02},  // the other way round
  };
  for (const auto& c : cases) {
    const auto path = SmallDeformationReading::deskPath({0, 0}, c.turn1, c.turn2, rulerAt(1400));
    ASSERT_EQ(path.points.size(), 4u);
    EXPECT_NEAR(angleOf(path.out) + kRise, c.expected, 1e-12) << c.turn1 << ", " << c.turn2;
  }
}

TEST(SmallDeformationReadingTest, PressingMovesTheSpotDownByTheClosedForm) {
  const double L = 825 - 415, b = kRise, a = kRise;
  for (double D : {500.0, 700.0, 985.0}) {
    const auto screen = rulerAt(415 + D);
    const auto rest = SmallDeformationReading::deskPath({0, 0}, 0, 0, screen);
    const auto pressed = SmallDeformationReading::deskPath({0, 0}, 0.005, -0.005, screen);
    const auto r = SmallDeformationReading::along(rest, screen), p = SmallDeformationReading::along(pressed, screen);
    ASSERT_TRUE(r && p) << D;
    const double closed = L * (std::tan(b) - std::tan(b - 0.01)) + D * (std::tan(a) - std::tan(a - 0.02));
    EXPECT_NEAR(*p - *r, closed, 0.3) << "ruler " << D << " px from mirror 1";
    EXPECT_GT(*p - *r, 0) << "down the ruler";
  }
  // The desk's place moves the whole path and not the shift.
  const auto screen = rulerAt(1400 + 300, 200);
  const double r = *SmallDeformationReading::along(SmallDeformationReading::deskPath({300, 200}, 0, 0, screen), screen);
  const double p =
      *SmallDeformationReading::along(SmallDeformationReading::deskPath({300, 200}, 0.005, -0.005, screen), screen);
  EXPECT_NEAR(p - r, L * (std::tan(b) - std::tan(b - 0.01)) + 985 * (std::tan(a) - std::tan(a - 0.02)), 0.3);
}

TEST(SmallDeformationReadingTest, ABeamThatMissesTheRulerHasNoSpot) {
  // Above the ruler's top end, or a ruler standing behind the pen.
  for (auto screen : {rulerAt(1400, 600), rulerAt(100)}) {
    const auto path = SmallDeformationReading::deskPath({0, 0}, 0, 0, screen);
    EXPECT_FALSE(path.spot);
    EXPECT_FALSE(SmallDeformationReading::along(path, screen));
    EXPECT_EQ(path.points.size(), 4u) << "tip, both mirrors, then off into the room";
  }
}

}  // namespace
