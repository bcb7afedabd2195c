/*
 * Checks GeomPoly against shapes whose area, centroid, inertia and validity can be worked out by
 * hand. Each test builds polygons from literal points and reads results back, so no state passes
 * between tests. Area, centroid and inertia must not depend on the direction an outline is drawn
 * in; the sign of signedArea alone tells the two directions apart.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "platform/phys/geom/GeomPoly.h"

namespace {

using platform::phys::geom::GeomPoly;
using platform::phys::geom::Validity;
using platform::phys::geom::Vec2;

// Corners run so that x grows first and then y, the order that gives a positive signed area.
GeomPoly box(double x, double y, double w, double h) {
  return GeomPoly({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
}

struct ValidityCase {
  std::string name;
  std::vector<Vec2> points;
  Validity expected;
};

TEST(GeomPolyTest, ValidityOfEveryKindOfOutline) {
  // Two cases rule out simple tests. The bow tie's signed area sums to 0, yet it is
  // SelfIntersecting and not Degenerate, and the pentagram turns the same way at every corner, yet
  // it is not Valid.
  const std::vector<ValidityCase> cases = {
      {"square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, Validity::Valid},
      {"square drawn the other way", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, Validity::Valid},
      {"triangle", {{0, 0}, {10, 0}, {5, 8}}, Validity::Valid},
      {"square with a point on an edge and a repeated corner",
       {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {10, 10}, {0, 10}},
       Validity::Valid},
      {"two points", {{0, 0}, {10, 0}}, Validity::Degenerate},
      {"stroke back along itself", {{0, 0}, {5, 5}, {10, 10}, {4, 4}, {1, 1}}, Validity::Degenerate},
      {"one point many times", {{3, 3}, {3, 3}, {3, 3}, {3, 3}}, Validity::Degenerate},
      {"not a number", {{0, 0}, {10, 0}, {NAN, 10}}, Validity::Degenerate},
      {"L shape", {{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}}, Validity::Concave},
      {"arrow head", {{0, 0}, {10, 5}, {0, 10}, {3, 5}}, Validity::Concave},
      {"bow tie", {{0, 0}, {10, 10}, {10, 0}, {0, 10}}, Validity::SelfIntersecting},
      {"pentagram",
       {{0, -10}, {5.9, 8.1}, {-9.5, -3.1}, {9.5, -3.1}, {-5.9, 8.1}},
       Validity::SelfIntersecting},
      {"corner touching an edge", {{0, 0}, {10, 0}, {10, 10}, {5, 0}, {0, 10}}, Validity::SelfIntersecting},
  };
  for (const auto& c : cases) EXPECT_EQ(GeomPoly(c.points).validity(), c.expected) << c.name;
}

TEST(GeomPolyTest, AreaCentroidAndInertiaOfABox) {
  // The second polygon is the same 60 by 30 box with its corners in reverse. Inertia is per unit
  // of mass about the centroid: (3600 + 900) / 12 = 375.
  for (const GeomPoly& p : {box(10, 20, 60, 30), GeomPoly({{10, 50}, {70, 50}, {70, 20}, {10, 20}})}) {
    EXPECT_DOUBLE_EQ(p.area(), 1800);
    EXPECT_NEAR(p.centroid().x, 40, 1e-12);
    EXPECT_NEAR(p.centroid().y, 35, 1e-12);
    EXPECT_NEAR(p.inertia(), (60.0 * 60 + 30 * 30) / 12, 1e-9);
  }
  EXPECT_GT(box(0, 0, 1, 1).signedArea(), 0);
  EXPECT_LT(GeomPoly({{0, 0}, {0, 1}, {1, 1}, {1, 0}}).signedArea(), 0);
}

TEST(GeomPolyTest, AreaAndCentroidOfAConcaveOutlineAndAFarOffOne) {
  // L of two boxes: 10 x 4 on top of 4 x 6.
  GeomPoly l({{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}});
  EXPECT_DOUBLE_EQ(l.area(), 64);
  // The centroid is the area-weighted mean of the two boxes: (248, 248) / 64 = (3.875, 3.875).
  Vec2 expected = (Vec2(5, 2) * 40 + Vec2(2, 7) * 24) / 64;
  EXPECT_NEAR(l.centroid().x, expected.x, 1e-12);
  EXPECT_NEAR(l.centroid().y, expected.y, 1e-12);
  // Products of coordinates near 1e14 are spaced about 0.016 apart in a double, so summing them
  // raw would swamp an area of 0.125.
  GeomPoly far = box(1e7, 1e7, 0.5, 0.25);
  EXPECT_NEAR(far.area(), 0.125, 1e-6);
  EXPECT_NEAR(far.centroid().x, 1e7 + 0.25, 1e-6);
}

TEST(GeomPolyTest, InertiaOfADiscApproachesHalfRSquared) {
  std::vector<Vec2> disc;
  for (int i = 0; i < 720; ++i)
    disc.push_back({50 * std::cos(i * std::numbers::pi / 360), 50 * std::sin(i * std::numbers::pi / 360)});
  // The 720-gon falls about 0.016 short of the disc's 1250, inside the tolerance.
  EXPECT_NEAR(GeomPoly(disc).inertia(), 50.0 * 50 / 2, 0.05);
}

TEST(GeomPolyTest, ContainsAndTranslated) {
  GeomPoly l({{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}});
  EXPECT_TRUE(l.contains({2, 8}));
  // This point is within the bounding box but in the corner the L leaves out.
  EXPECT_FALSE(l.contains({8, 8}));
  GeomPoly moved = l.translated({100, -5});
  EXPECT_TRUE(moved.contains({102, 3}));
  EXPECT_DOUBLE_EQ(moved.area(), l.area());
}

TEST(GeomPolyTest, SimplifiedDropsOnlyVerticesWithinEpsilon) {
  // A box whose edges wobble by 0.1 px, with one real notch 3 px deep.
  std::vector<Vec2> pts;
  for (int i = 0; i < 10; ++i) pts.push_back({i * 10.0, (i % 2) * 0.1});
  pts.push_back({100, 0});
  pts.push_back({100, 50});
  pts.push_back({50, 50});
  pts.push_back({45, 47});
  pts.push_back({40, 50});
  pts.push_back({0, 50});
  GeomPoly s = GeomPoly(pts).simplified(0.5);
  EXPECT_EQ(s.size(), 7u);
  // Flattening five teeth of base 20 and height 0.1 changes the area by 5; losing the notch as
  // well would exceed the tolerance.
  EXPECT_NEAR(s.area(), GeomPoly(pts).area(), 6);
  EXPECT_EQ(GeomPoly(pts).simplified(5).size(), 4u);
}

}  // namespace
