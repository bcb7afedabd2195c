// The torsion balance's optical lever as geometry: a ray reflects by the
// law of reflection, the spot on the ruler lies where the balance's own
// layout puts it and moves down by the distance × the tangent change of a
// ray turned by twice the mirror's turn; rays that miss give no spot; a ball
// snaps strictly within 50 px of a mark.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "mech/apparatus/torsionBalance/CavendishReading.h"

namespace {

using mech::cavendishBalance::CavendishReading;
using Vec2 = CavendishReading::Vec2;

Vec2 unit(double angle) { return {std::cos(angle), std::sin(angle)}; }

// The balance's own layout, in its coordinates: the pen at (300, 0) turned
// π − 0.2 with its tip 130 px out, the mirror's face 3 px right of (5, 50),
// the upright ruler's axis through (400, 150), read downward.
struct Layout {
  Vec2 from = Vec2{300, 0} + unit(std::numbers::pi - 0.2) * 130;
  Vec2 dir = unit(std::numbers::pi - 0.2);
  CavendishReading::Mirror mirror(double turn) const {
    const Vec2 centre{5, 50};
    return {centre + Vec2{3, 0}.rotated(turn), Vec2{0, 1}.rotated(turn), 73};
  }
  CavendishReading::Screen screen{{400, 150}, {0, 1}, 470};
};

TEST(CavendishReadingTest, ReflectsByTheLawOfReflection) {
  struct Case {
    double in, axis;
  } cases[] = {{0, std::numbers::pi / 4}, {0.3, std::numbers::pi / 2}, {-2.5, 1.1}, {1.0, -0.4}};
  for (auto c : cases) {
    const Vec2 dir = unit(c.in), axis = unit(c.axis);
    const CavendishReading::Mirror m{{0, 0}, axis, 50};
    auto path = CavendishReading::trace(Vec2{0, 0} - dir * 100, dir, m, {{1e4, 1e4}, {1, 0}, 1});
    ASSERT_TRUE(path) << c.in;
    const Vec2 n{-axis.y, axis.x};
    EXPECT_NEAR(path->out.dot(axis), dir.dot(axis), 1e-12) << "along the face unchanged";
    EXPECT_NEAR(path->out.dot(n), -dir.dot(n), 1e-12) << "across the face reversed";
    EXPECT_NEAR(path->hit.length(), 0, 1e-9);
    EXPECT_FALSE(path->spot) << "the far screen is not in the way";
  }
  // Straight onto a 45° mirror: the ray turns a right angle.
  auto path = CavendishReading::trace({-10, 0}, {1, 0}, {{0, 0}, unit(std::numbers::pi / 4), 10}, {{0, 50}, {1, 0}, 20});
  ASSERT_TRUE(path && path->spot);
  EXPECT_NEAR(path->out.x, 0, 1e-12);
  EXPECT_NEAR(path->out.y, 1, 1e-12);
  EXPECT_NEAR(path->spot->y, 50, 1e-9);
}

TEST(CavendishReadingTest, EachBallMovesTheSpotByTheTangentOfTwiceTheMirrorsTurn) {
  const Layout l;
  auto rest = CavendishReading::trace(l.from, l.dir, l.mirror(0), l.screen);
  ASSERT_TRUE(rest && rest->spot);
  EXPECT_NEAR(rest->hit.x, 8, 1e-9);
  EXPECT_NEAR(rest->hit.y, 59.2, 0.05);
  EXPECT_NEAR(rest->spot->y, 138.6, 0.1) << "about 11 px above the ruler's centre";
  const double d0 = *CavendishReading::spotOnRuler(l.from, l.dir, l.mirror(0), l.screen);
  EXPECT_NEAR(d0, -11.4, 0.1);
  // The ray leaves at 0.2 + 2θ below the horizontal and runs about 392 px
  // to the ruler: 8.2 px per ball (closed form), the hit point moving
  // well under half a pixel on the turned face.
  for (int balls : {1, 2}) {
    const double turn = CavendishReading::kTurnPerBall * balls;
    auto path = CavendishReading::trace(l.from, l.dir, l.mirror(turn), l.screen);
    ASSERT_TRUE(path && path->spot);
    EXPECT_NEAR(std::atan2(path->out.y, path->out.x), 0.2 + 2 * turn, 1e-12);
    const double shift = *CavendishReading::spotOnRuler(l.from, l.dir, l.mirror(turn), l.screen) - d0;
    const double closed = (400 - 8) * (std::tan(0.2 + 2 * turn) - std::tan(0.2));
    EXPECT_NEAR(shift, closed, 0.5) << balls;
    EXPECT_NEAR(shift, 8.2 * balls, 0.2) << balls;
  }
}

TEST(CavendishReadingTest, RaysThatMissGiveNoSpot) {
  const Layout l;
  const CavendishReading::Mirror m = l.mirror(0);
  EXPECT_FALSE(CavendishReading::trace(l.from, -l.dir, m, l.screen)) << "pointing away";
  EXPECT_FALSE(CavendishReading::trace({8, -200}, {0, 1}, m, l.screen)) << "along the face";
  EXPECT_FALSE(CavendishReading::trace(l.from + Vec2{0, 200}, l.dir, m, l.screen)) << "below the mirror";
  // The ruler moved out of the reflected ray's way: the mirror is met, the ruler not.
  CavendishReading::Screen aside = l.screen;
  aside.centre = {400, 1000};
  auto path = CavendishReading::trace(l.from, l.dir, m, aside);
  ASSERT_TRUE(path);
  EXPECT_FALSE(path->spot);
  EXPECT_FALSE(CavendishReading::spotOnRuler(l.from, l.dir, m, aside));
}

TEST(CavendishReadingTest, ABallSnapsStrictlyWithinFiftyPixelsOfAMark) {
  struct Case {
    Vec2 p;
    int mark;
  } cases[] = {
      {CavendishReading::kMark1, 0},
      {CavendishReading::kMark1 + Vec2{49, 0}, 0},
      {CavendishReading::kMark1 + Vec2{0, -50}, -1},
      {CavendishReading::kMark2 + Vec2{-30, 39.9}, 1},
      {CavendishReading::kMark2 + Vec2{30, 40}, -1},
      {{0, 0}, -1},
  };
  for (auto c : cases) EXPECT_EQ(CavendishReading::nearMark(c.p), c.mark) << c.p.x << "," << c.p.y;
}

}  // namespace
