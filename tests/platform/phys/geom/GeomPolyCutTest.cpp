#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/phys/geom/GeomPoly.h"

namespace {

using platform::phys::geom::GeomPoly;
using platform::phys::geom::Validity;
using platform::phys::geom::Vec2;

GeomPoly box(double x, double y, double w, double h) {
  return GeomPoly({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
}

// A circle as the slice tool turns it into a polygon: one point every π/30.
GeomPoly circle(Vec2 c, double r) {
  std::vector<Vec2> pts;
  const double step = r < 20 ? std::numbers::pi / 6 : std::numbers::pi / 30;
  for (double a = 0; a < 2 * std::numbers::pi - 1e-9; a += step)
    pts.push_back(c + Vec2(std::cos(a), std::sin(a)) * r);
  return GeomPoly(pts);
}

std::vector<double> areas(const std::vector<GeomPoly>& pieces) {
  std::vector<double> a;
  for (const GeomPoly& p : pieces) a.push_back(p.area());
  std::sort(a.begin(), a.end());
  return a;
}

TEST(GeomPolyCutTest, StrokeAcrossABoxGivesTwoPieces) {
  std::vector<GeomPoly> pieces = box(0, 0, 100, 60).cut({30, -10}, {30, 70});
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_NEAR(areas(pieces)[0], 1800, 1e-9);
  EXPECT_NEAR(areas(pieces)[1], 4200, 1e-9);
  for (const GeomPoly& p : pieces) EXPECT_EQ(p.validity(), Validity::Valid);
}

TEST(GeomPolyCutTest, BoundsDecideWhetherAStrokeEndingInsideCuts) {
  GeomPoly b = box(0, 0, 100, 60);
  EXPECT_EQ(b.cut({30, -10}, {30, 50}).size(), 1u) << "stops inside: no cut";
  EXPECT_NEAR(b.cut({30, -10}, {30, 50})[0].area(), 6000, 1e-9);
  EXPECT_EQ(b.cut({30, -10}, {30, 50}, true, false).size(), 2u) << "open at the end: the line cuts on";
  EXPECT_EQ(b.cut({30, 10}, {30, 50}, false, false).size(), 2u) << "a whole line";
  EXPECT_EQ(b.cut({200, 0}, {200, 60}, false, false).size(), 1u) << "line beside the box";
}

TEST(GeomPolyCutTest, CutThroughCornersAndAlongAnEdge) {
  GeomPoly b = box(0, 0, 50, 50);
  std::vector<GeomPoly> diagonal = b.cut({-10, -10}, {60, 60});
  ASSERT_EQ(diagonal.size(), 2u);
  EXPECT_NEAR(areas(diagonal)[0], 1250, 1e-9);
  EXPECT_NEAR(areas(diagonal)[1], 1250, 1e-9);
  std::vector<GeomPoly> alongEdge = b.cut({-10, 0}, {60, 0});
  ASSERT_EQ(alongEdge.size(), 1u);
  EXPECT_NEAR(alongEdge[0].area(), 2500, 1e-9);
}

TEST(GeomPolyCutTest, CircleCutOffCentre) {
  GeomPoly c = circle({0, 0}, 50);
  ASSERT_EQ(c.size(), 60u);
  std::vector<GeomPoly> pieces = c.cut({-80, 20}, {80, 20});
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_NEAR(areas(pieces)[0] + areas(pieces)[1], c.area(), 1e-9);
  // A chord 20 from the centre of a circle of radius 50 leaves a segment of
  // r² acos(d/r) − d √(r² − d²); the 60-gon is within 0.5 % of the circle.
  const double segment = 2500 * std::acos(0.4) - 20 * std::sqrt(2500 - 400);
  EXPECT_NEAR(areas(pieces)[0], segment, 0.005 * segment);
  EXPECT_EQ(circle({0, 0}, 10).size(), 12u);
}

TEST(GeomPolyCutTest, ConcaveOutlineFallsIntoSeveralPieces) {
  GeomPoly c({{0, 0}, {100, 0}, {100, 20}, {20, 20}, {20, 80}, {100, 80}, {100, 100}, {0, 100}});
  // Down through both arms: the back with the arms' roots, and two tips.
  std::vector<GeomPoly> pieces = c.cut({60, -10}, {60, 110});
  ASSERT_EQ(pieces.size(), 3u);
  std::vector<double> a = areas(pieces);
  EXPECT_NEAR(a[0], 800, 1e-9);
  EXPECT_NEAR(a[1], 800, 1e-9);
  EXPECT_NEAR(a[2], c.area() - 1600, 1e-9);
  // Through one arm only: the stroke ends in the gap between the arms.
  EXPECT_EQ(c.cut({60, -10}, {60, 50}).size(), 2u);
  // Enters the top arm and stops inside it: nothing is cut.
  EXPECT_EQ(c.cut({-10, 10}, {10, 10}).size(), 1u);
  for (const GeomPoly& p : pieces) EXPECT_NE(p.validity(), Validity::SelfIntersecting);
}

TEST(GeomPolyCutTest, SelfCrossingAndDegenerateOutlinesGiveNothing) {
  EXPECT_TRUE(GeomPoly({{0, 0}, {10, 10}, {10, 0}, {0, 10}}).cut({5, -5}, {5, 15}).empty());
  EXPECT_TRUE(GeomPoly({{0, 0}, {10, 0}}).cut({5, -5}, {5, 15}).empty());
}

}  // namespace
