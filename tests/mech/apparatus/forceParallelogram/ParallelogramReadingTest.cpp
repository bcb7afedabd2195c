// The board's reading: pulls drawn 100 px per newton, the resultant of two
// pulls against the law of cosines, labels, and strokes cut at the board.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "mech/apparatus/forceParallelogram/ParallelogramReading.h"

namespace {

using mech::ParallelogramReading;
using R = ParallelogramReading;
using Vec2 = R::Vec2;

double drawnLength(const std::vector<R::Segment>& segments) {
  double sum = 0;
  for (auto& s : segments) sum += (s.b - s.a).length();
  return sum;
}

// Two pulls at an angle give the resultant of the law of cosines; at right
// angles 3 N and 4 N give 5.00 N, drawn 500 px long.
TEST(ParallelogramReading, ResultantMatchesTheLawOfCosines) {
  struct Case {
    double f1, f2, angleDeg;
  };
  const Vec2 ring{20, -300};
  for (auto c : {Case{3, 4, 90}, Case{2, 2, 120}, Case{2.5, 1.5, 60}, Case{1, 3, 0}, Case{2, 2, 180}}) {
    SCOPED_TRACE(c.angleDeg);
    const double a = c.angleDeg * std::numbers::pi / 180;
    const auto p1 = R::pull(ring, ring + Vec2{250, 0}, c.f1);
    const auto p2 = R::pull(ring, ring + Vec2{std::cos(a), -std::sin(a)} * 500, c.f2);
    EXPECT_NEAR((p1.end - ring).length(), 100 * c.f1, 1e-9);
    EXPECT_NEAR((p2.end - ring).length(), 100 * c.f2, 1e-9);
    const double expected = std::sqrt(c.f1 * c.f1 + c.f2 * c.f2 + 2 * c.f1 * c.f2 * std::cos(a));
    EXPECT_NEAR(R::resultant(p1, p2), expected, 1e-9);
    EXPECT_NEAR(R::resultant(p2, p1), expected, 1e-9);
  }
  const auto p1 = R::pull(ring, ring + Vec2{300, 0}, 3), p2 = R::pull(ring, ring + Vec2{0, -70}, 4);
  EXPECT_NEAR((R::resultantTip(p1, p2) - ring).length(), 500, 1e-9);
  EXPECT_EQ(R::twoDecimals(R::resultant(p1, p2)), "5.00");
}

// A pull points from the ring to the scale whatever the distance; a scale on
// the ring's centre or a reading that is not a number draws no arrow.
TEST(ParallelogramReading, PullPointsToTheScale) {
  const auto p = R::pull({0, 0}, {40, 0}, 3.5);
  EXPECT_TRUE(p.add);
  EXPECT_NEAR(p.end.x, 350, 1e-12);
  EXPECT_NEAR(p.end.y, 0, 1e-12);
  const auto same = R::pull({5, 5}, {5, 5}, 2);
  EXPECT_EQ(same.end, (Vec2{5, 5}));
  const auto bad = R::pull({0, 0}, {1, 0}, NAN);
  EXPECT_EQ(bad.f, 0);
  EXPECT_EQ(bad.end, (Vec2{0, 0}));
}

TEST(ParallelogramReading, ReadingsAreWrittenShortAndTheResultantWithTwoDecimals) {
  struct Case {
    double f;
    const char *shortest, *two;
  };
  for (auto c : {Case{3.5, "3.5", "3.50"}, Case{3, "3", "3.00"}, Case{2.25, "2.25", "2.25"}, Case{0, "0", "0.00"},
                 Case{10, "10", "10.00"}, Case{0.1, "0.1", "0.10"}, Case{-0.001, "0", "0.00"},
                 Case{NAN, "0", "0.00"}}) {
    EXPECT_EQ(R::shortest(c.f), c.shortest) << c.f;
    EXPECT_EQ(R::twoDecimals(c.f), c.two) << c.f;
  }
}

// Lines are cut where they leave the 900 × 900 board; dashed lines draw
// 3 px of every 6; a line from far away costs no more than the board's
// width; an arrowhead has two 20 px barbs 30° off the backward direction.
TEST(ParallelogramReading, StrokesAreCutToTheBoardAndDashed) {
  struct Case {
    Vec2 from, to;
    bool dashed;
    double drawn, maxX;
  };
  for (auto c : {Case{{0, 0}, {350, 0}, false, 350, 350}, Case{{0, 0}, {600, 0}, false, 450, 450},
                 Case{{-600, 100}, {600, 100}, false, 900, 450}, Case{{0, 0}, {300, 0}, true, 150, 300},
                 Case{{500, 0}, {800, 0}, false, 0, 0}, Case{{-1e12, 0}, {1e12, 0}, false, 900, 450}}) {
    SCOPED_TRACE(c.to.x);
    const auto segs = R::stroke(c.from, c.to, c.dashed);
    EXPECT_NEAR(drawnLength(segs), c.drawn, 3.0);
    for (auto& s : segs) {
      EXPECT_TRUE(R::inside(s.a) && R::inside(s.b));
      EXPECT_LE(std::max(s.a.x, s.b.x), c.maxX + 1e-9);
    }
  }
  const auto dashes = R::stroke({0, 0}, {30, 0}, true);
  ASSERT_EQ(dashes.size(), 5u);
  for (auto& d : dashes) EXPECT_NEAR((d.b - d.a).length(), 3, 1e-9);
  EXPECT_TRUE(R::stroke({0, 0}, {NAN, 0}, false).empty());

  const auto head = R::arrowHead({100, 0}, {1, 0});
  ASSERT_EQ(head.size(), 2u);
  for (auto& b : head) {
    const Vec2 d = b.b - b.a;
    EXPECT_NEAR(d.length(), 20, 1.0);
    EXPECT_NEAR(std::abs(std::atan2(d.y, -d.x)), std::numbers::pi / 6, 1e-3);
  }
}

}  // namespace
