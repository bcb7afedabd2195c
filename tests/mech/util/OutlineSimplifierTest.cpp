// Simplifying drawn outlines: every dropped point stays within the
// tolerance of the kept polyline, corners stay, short outlines stay whole,
// and one that keeps more than the cap comes back whole, to be refused.

#include "mech/util/OutlineSimplifier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

using mech::OutlineSimplifier;
using platform::phys::Vec2;

namespace {

double distanceToSegment(const Vec2& p, const Vec2& a, const Vec2& b) {
  const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
  const double t = l2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l2, 0.0, 1.0) : 0;
  return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// The farthest any point of `from` lies from the polyline `kept`.
double deviation(const std::vector<Vec2>& from, const std::vector<Vec2>& kept) {
  double worst = 0;
  for (const Vec2& p : from) {
    double best = INFINITY;
    for (std::size_t i = 0; i + 1 < kept.size(); ++i) best = std::min(best, distanceToSegment(p, kept[i], kept[i + 1]));
    worst = std::max(worst, best);
  }
  return worst;
}

std::vector<Vec2> circle(std::size_t n, double r) {
  std::vector<Vec2> out;
  for (std::size_t i = 0; i < n; ++i) {
    const double a = 2 * std::numbers::pi * double(i) / double(n);
    out.push_back({500 + r * std::cos(a), 500 + r * std::sin(a)});
  }
  return out;
}

// A finger's wobble along a square's sides: 0.2 px of noise on 4 × 500 points.
std::vector<Vec2> wobblySquare() {
  std::vector<Vec2> out;
  const Vec2 corners[] = {{0, 0}, {300, 0}, {300, 300}, {0, 300}};
  for (int side = 0; side < 4; ++side)
    for (int i = 0; i < 500; ++i) {
      const Vec2 a = corners[side], b = corners[(side + 1) % 4];
      const double t = i / 500.0, wobble = 0.2 * std::sin(i * 1.7);
      out.push_back({a.x + (b.x - a.x) * t + wobble, a.y + (b.y - a.y) * t + wobble});
    }
  return out;
}

}  // namespace

TEST(OutlineSimplifier, DroppedPointsStayWithinTheToleranceAndCornersStay) {
  struct Case {
    const char* name;
    std::vector<Vec2> outline;
    std::size_t atMost;  // points kept
  };
  const Case cases[] = {
      {"a circle of 5,000 samples, r 200", circle(5000, 200), 120},
      {"a wobbly square of 2,000 samples", wobblySquare(), 8},
      {"a straight run", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, 2},
      {"two points", {{0, 0}, {5, 5}}, 2},
  };
  for (const Case& c : cases) {
    const auto kept = OutlineSimplifier::simplify(c.outline, 0.5);
    EXPECT_LE(kept.size(), c.atMost) << c.name;
    EXPECT_LE(deviation(c.outline, kept), 0.5 + 1e-9) << c.name;
    EXPECT_EQ(kept.front(), c.outline.front()) << c.name;
    EXPECT_EQ(kept.back(), c.outline.back()) << c.name;
  }
  const auto square = OutlineSimplifier::simplify(wobblySquare(), 0.5);
  for (const Vec2 corner : {Vec2{300, 0}, Vec2{300, 300}, Vec2{0, 300}}) {
    double nearest = INFINITY;
    for (const Vec2& p : square) nearest = std::min(nearest, std::hypot(p.x - corner.x, p.y - corner.y));
    EXPECT_LT(nearest, 1.0) << "a corner stays";
  }
}

TEST(OutlineSimplifier, AnOutlineThatKeepsMoreThanTheCapComesBackWhole) {
  // A star of deep spikes: every corner counts, so simplifying keeps all.
  std::vector<Vec2> star;
  for (std::size_t i = 0; i < 20000; ++i) {
    const double a = 2 * std::numbers::pi * double(i) / 20000.0, r = i % 2 ? 150 : 300;
    star.push_back({r * std::cos(a), r * std::sin(a)});
  }
  EXPECT_EQ(OutlineSimplifier::simplify(star, 0.5, 100), star);
  EXPECT_EQ(OutlineSimplifier::forBody(star).size(), star.size()) << "to be refused by its corners";
  // Under the cap the answer is the simplification itself.
  const auto round = circle(5000, 200);
  EXPECT_EQ(OutlineSimplifier::simplify(round, 0.5, 120), OutlineSimplifier::simplify(round, 0.5));
  EXPECT_EQ(OutlineSimplifier::forBody(round), OutlineSimplifier::simplify(round, 0.5));
}

TEST(OutlineSimplifier, AnOutlineThatSplitsOnePointAtATimeKeepsItsCornersAndDropsTheRest) {
  // A comb of equal teeth splits at one tooth after another, past the
  // plain split's budget; a point halfway along each edge is to be dropped.
  std::vector<Vec2> corners, comb;
  for (int i = 0; i < 1500; ++i) corners.push_back({i * 4.0, i % 2 ? 60.0 : 0.0});
  for (std::size_t i = 0; i < corners.size(); ++i) {
    comb.push_back(corners[i]);
    if (i + 1 < corners.size()) comb.push_back((corners[i] + corners[i + 1]) * 0.5);
  }
  const auto kept = OutlineSimplifier::simplify(comb, 0.5);
  EXPECT_EQ(kept, corners);
  EXPECT_LE(deviation(comb, kept), 0.5 + 1e-9);
}
