/*
 * Checks the area and centroid of overlaps between polygons and circles. Simple arrangements are
 * compared with closed formulas, and the irregular ones with a brute-force grid count made by
 * sampled. Tolerances follow the reference: near rounding error for formulas, and 0.2 percent of
 * area for the grid, whose own error along a curved border dominates.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/phys/geom/Overlap.h"

namespace {

using platform::phys::geom::Overlap;
using platform::phys::geom::Vec2;

std::vector<Vec2> box(double x, double y, double w, double h) {
  return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
}

// The same overlap by counting a fine grid, to compare against.
template <class Inside>
Overlap sampled(Inside inside, double x0, double y0, double x1, double y1, double step) {
  Overlap o;
  Vec2 m;
  // Samples sit at cell centres, so a cell cut by the border counts wholly or not at all and the
  // errors on both sides largely cancel.
  for (double x = x0 + step / 2; x < x1; x += step)
    for (double y = y0 + step / 2; y < y1; y += step)
      if (inside(Vec2(x, y))) o.area += step * step, m += Vec2(x, y) * (step * step);
  // With no sample inside, the centroid keeps its default instead of being divided by a zero area.
  if (o.area > 0) o.centroid = m / o.area;
  return o;
}

TEST(OverlapTest, ConvexPolygonsHalfAndNone) {
  // The shared part spans x 30 to 60 and y 0 to 60, giving 30 * 60 = 1800 centred on (45, 30).
  Overlap o = Overlap::ofConvexPolygons(box(0, 0, 60, 60), box(30, -10, 100, 100));
  EXPECT_DOUBLE_EQ(o.area, 1800);
  EXPECT_DOUBLE_EQ(o.centroid.x, 45);
  EXPECT_DOUBLE_EQ(o.centroid.y, 30);
  EXPECT_EQ(Overlap::ofConvexPolygons(box(0, 0, 10, 10), box(20, 0, 10, 10)).area, 0);
  // A tilted square in a box, orientation of either not mattering.
  std::vector<Vec2> diamond{{50, 0}, {100, 50}, {50, 100}, {0, 50}};
  // This box is wound the opposite way to the diamond. It covers the diamond's lower half, a
  // triangle of base 100 and height 50, whose centroid lies a third of the height from the base.
  std::vector<Vec2> water{{0, 50}, {0, 200}, {200, 200}, {200, 50}};
  Overlap half = Overlap::ofConvexPolygons(diamond, water);
  EXPECT_DOUBLE_EQ(half.area, 2500);
  EXPECT_NEAR(half.centroid.y, 50 + 50.0 / 3, 1e-12);
}

TEST(OverlapTest, CircleAndPolygonInEveryArrangement) {
  const double r = 30;
  // Wholly inside a large box, and a box wholly inside the circle.
  EXPECT_NEAR(Overlap::ofCirclePolygon({0, 0}, r, box(-100, -100, 200, 200)).area, std::numbers::pi * r * r,
              1e-9);
  // The farthest corner, (5, 15), is about 15.8 from the centre, so the circle cuts nothing off
  // and the box's own area and centre come back.
  Overlap small = Overlap::ofCirclePolygon({0, 0}, r, box(-5, -5, 10, 20));
  EXPECT_NEAR(small.area, 200, 1e-9);
  EXPECT_NEAR(small.centroid.y, 5, 1e-12);
  // Half under a water surface through the centre: the half disc's centre
  // lies 4r/3π below.
  Overlap half = Overlap::ofCirclePolygon({10, 20}, r, box(-100, 20, 300, 300));
  EXPECT_NEAR(half.area, std::numbers::pi * r * r / 2, 1e-9);
  EXPECT_NEAR(half.centroid.x, 10, 1e-9);
  EXPECT_NEAR(half.centroid.y, 20 + 4 * r / (3 * std::numbers::pi), 1e-9);
  EXPECT_EQ(Overlap::ofCirclePolygon({0, 0}, r, box(40, 40, 10, 10)).area, 0);
  // A corner of a triangle poking into the circle: against a fine grid.
  std::vector<Vec2> tri{{-10, -40}, {45, 10}, {-35, 25}};
  Overlap exact = Overlap::ofCirclePolygon({0, 0}, r, tri);
  auto inTri = [&](Vec2 p) {
    auto side = [](Vec2 a, Vec2 b, Vec2 q) { return (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x); };
    double s0 = side(tri[0], tri[1], p), s1 = side(tri[1], tri[2], p), s2 = side(tri[2], tri[0], p);
    // Accepting either common sign makes the test independent of the triangle's winding.
    return (s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0);
  };
  Overlap grid = sampled([&](Vec2 p) { return p.lengthSquared() <= r * r && inTri(p); }, -r, -r, r, r, 0.05);
  EXPECT_NEAR(exact.area, grid.area, 0.002 * grid.area);
  EXPECT_NEAR(exact.centroid.x, grid.centroid.x, 0.02);
  EXPECT_NEAR(exact.centroid.y, grid.centroid.y, 0.02);
}

TEST(OverlapTest, TwoCircles) {
  EXPECT_EQ(Overlap::ofCircles({0, 0}, 10, {25, 0}, 10).area, 0);
  // The centres are about 11.2 apart and 11.2 + 10 < 50, so the small circle is the whole overlap.
  Overlap inner = Overlap::ofCircles({0, 0}, 50, {10, 5}, 10);
  EXPECT_NEAR(inner.area, std::numbers::pi * 100, 1e-9);
  EXPECT_EQ(inner.centroid, Vec2(10, 5));
  // The circles cross, as 35 < 30 + 20. Both centres lie on the x axis, so symmetry puts the
  // centroid at y = 0.
  Overlap lens = Overlap::ofCircles({0, 0}, 30, {35, 0}, 20);
  Overlap grid =
      sampled([](Vec2 p) { return p.lengthSquared() <= 900 && (p - Vec2(35, 0)).lengthSquared() <= 400; }, 0,
              -30, 35, 30, 0.05);
  EXPECT_NEAR(lens.area, grid.area, 0.002 * grid.area);
  EXPECT_NEAR(lens.centroid.x, grid.centroid.x, 0.02);
  EXPECT_NEAR(lens.centroid.y, 0, 1e-12);
}

}  // namespace
