/*
 * Splits outlines into simple and convex pieces and checks that the pieces tile what the outline
 * encloses. The main tool is a pair of checks: the pieces' areas must add up to the expected area,
 * and each piece must be valid or convex by its own report. Neither is enough alone, since a gap
 * and an overlap of equal size would cancel in the sum, so some tests also sample points. Inputs
 * go from small hand-made outlines through seeded random ones to outlines of some 20000 points.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>

#include "platform/phys/geom/GeomPoly.h"

namespace {

using platform::phys::geom::GeomPoly;
using platform::phys::geom::Validity;
using platform::phys::geom::Vec2;

double totalArea(const std::vector<GeomPoly>& pieces) {
  double s = 0;
  for (const GeomPoly& p : pieces) s += p.area();
  return s;
}

// A toothed wheel as the gear tool draws it: N teeth of height h on a root
// circle of radius R.
std::vector<Vec2> gear(double R, int N, double h) {
  // The outline has 4N + 1 points: this start at angle 0, then four for each tooth.
  std::vector<Vec2> pts{{R, 0}};
  const double a = 2 * std::numbers::pi / N;
  auto at = [](double t, double r) { return Vec2(r * std::cos(t), r * std::sin(t)); };
  for (int i = 0; i < N; ++i) {
    double b = i * a;
    // The angles are eighths of one tooth's pitch. The flank rises from 1 to 3.2, the tip runs to
    // 4.8 and the other flank falls to 7, so a tooth is symmetric about the middle of its pitch,
    // at 4.
    pts.push_back(at(b + a / 8, R));
    pts.push_back(at(b + 3.2 * a / 8, R + h));
    pts.push_back(at(b + 4.8 * a / 8, R + h));
    pts.push_back(at(b + 7 * a / 8, R));
  }
  return pts;
}

struct DecomposeCase {
  std::string name;
  std::vector<Vec2> outline;
  // Zero stands for an outline whose own area() is the expected value.
  double area;        // the enclosed area
  int simplePieces;   // simple outlines it splits into
  int minConvex = 1;  // at least this many convex pieces
};

TEST(GeomPolyDecomposeTest, PiecesAreConvexAndTileTheOutline) {
  const std::vector<DecomposeCase> cases = {
      {"convex", {{0, 0}, {40, 0}, {50, 30}, {20, 45}, {-5, 25}}, 0, 1, 1},
      {"concave L", {{0, 0}, {100, 0}, {100, 40}, {40, 40}, {40, 100}, {0, 100}}, 6400, 1, 2},
      {"C shape",
       {{0, 0}, {100, 0}, {100, 20}, {20, 20}, {20, 80}, {100, 80}, {100, 100}, {0, 100}},
       100 * 100 - 80 * 60,
       1,
       3},
      // Two squares 40 x 40 joined at a crossing in the middle.
      {"figure eight",
       {{0, 0}, {40, 0}, {40, 40}, {80, 40}, {80, 80}, {40, 80}, {40, 40}, {0, 40}},
       3200,
       2,
       2},
      {"figure eight crossing", {{0, 0}, {40, 40}, {40, 0}, {0, 40}}, 800, 2, 2},
      {"collinear points on every edge",
       {{0, 0}, {25, 0}, {50, 0}, {50, 25}, {50, 50}, {25, 50}, {25, 25}, {0, 25}, {0, 12.5}},
       50 * 50 - 25 * 25,
       1,
       2},
      {"loop drawn twice",
       {{0, 0}, {50, 0}, {50, 50}, {0, 50}, {0, 0}, {50, 0}, {50, 50}, {0, 50}},
       2500,
       1,
       1},
      {"gear", gear(35, 9, 18), 0, 1, 9},
      {"largest gear", gear(490, 100, 18), 0, 1, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GeomPoly outline(c.outline);
    std::vector<GeomPoly> simple = outline.simpleDecomposition();
    ASSERT_EQ(static_cast<int>(simple.size()), c.simplePieces);
    // Outlines that cross or repeat themselves need the area written out. In the crossing figure
    // eight the two triangles of 400 run opposite ways and cancel in a signed sum, though 800 is
    // enclosed, and the loop drawn twice would count its 2500 double.
    double expected = c.area > 0 ? c.area : outline.area();
    EXPECT_NEAR(totalArea(simple), expected, 1e-6 * expected);
    std::vector<GeomPoly> convex = outline.convexPieces();
    // Only a lower bound, so the splitting may change as long as the pieces stay convex. For a
    // gear the bound is one piece per tooth.
    EXPECT_GE(static_cast<int>(convex.size()), c.minConvex);
    EXPECT_NEAR(totalArea(convex), expected, 1e-6 * expected);
    for (const GeomPoly& p : convex) {
      EXPECT_EQ(p.validity(), Validity::Valid);
      // Pieces must come out with positive signed area whichever way the loop they came from ran.
      EXPECT_GT(p.signedArea(), 0);
    }
  }
}

TEST(GeomPolyDecomposeTest, ConvexPiecesCoverNoPointTwice) {
  // Every piece lies inside the outline and the areas add up, so the pieces
  // cannot overlap; sample points to check that each lies in exactly one.
  GeomPoly c({{0, 0}, {100, 0}, {100, 20}, {20, 20}, {20, 80}, {100, 80}, {100, 100}, {0, 100}});
  std::vector<GeomPoly> pieces = c.convexDecomposition();
  // Samples lie at 0.5, 3.5 … 99.5 on both axes. The outline's edges have whole coordinates, so no
  // sample falls on one, where inside and outside would be unclear.
  for (double x = 0.5; x < 100; x += 3)
    for (double y = 0.5; y < 100; y += 3) {
      int in = 0;
      for (const GeomPoly& p : pieces) in += p.contains({x, y});
      EXPECT_EQ(in, c.contains({x, y}) ? 1 : 0) << x << ", " << y;
    }
}

TEST(GeomPolyDecomposeTest, ConvexDecompositionKeepsTheGivenVertices) {
  GeomPoly l({{0, 0}, {100, 0}, {100, 40}, {40, 40}, {40, 100}, {0, 100}});
  // The lookup compares coordinates exactly: cuts may only join given corners, and a new or
  // slightly rounded point fails.
  for (const GeomPoly& p : l.convexDecomposition())
    for (Vec2 v : p) EXPECT_NE(std::find(l.begin(), l.end(), v), l.end()) << v.x << ", " << v.y;
}

TEST(GeomPolyDecomposeTest, AnOutlineAroundAHoleComesBackWithoutTheHole) {
  // A 100 x 100 square with a 40 x 40 hole, joined by a zero-width slit: the
  // outline touches itself, and the hole must stay empty.
  GeomPoly keyhole({{0, 0},
                    {100, 0},
                    {100, 100},
                    {50, 100},
                    {50, 70},
                    {70, 70},
                    {70, 30},
                    {30, 30},
                    {30, 70},
                    {50, 70},
                    {50, 100},
                    {0, 100}});
  // The outline goes in along x = 50 from y = 100 to 70, round the hole against the outer
  // direction, and out along the same line. Using that line twice is what makes it count as
  // self-intersecting.
  EXPECT_EQ(keyhole.validity(), Validity::SelfIntersecting);
  std::vector<GeomPoly> pieces = keyhole.convexPieces();
  EXPECT_NEAR(totalArea(pieces), 10000 - 1600, 1e-6);
  for (const GeomPoly& p : pieces) EXPECT_FALSE(p.contains({50, 50}));
}

TEST(GeomPolyDecomposeTest, LoopsRunningTheOtherWayCutHoles) {
  GeomPoly outer({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
  GeomPoly inner({{30, 30}, {70, 30}, {70, 70}, {30, 70}});
  GeomPoly innerReversed({{30, 30}, {30, 70}, {70, 70}, {70, 30}});
  // Seen as winding counts, the outer loop gives +1 and the reversed one -1, so the middle comes
  // to 0 and is empty. With both loops the same way round, as further down, it comes to 2 and
  // stays filled.
  std::vector<GeomPoly> ring = GeomPoly::simpleRegions({outer, innerReversed});
  EXPECT_NEAR(totalArea(ring), 10000 - 1600, 1e-6);
  for (const GeomPoly& p : ring) {
    EXPECT_NE(p.validity(), Validity::SelfIntersecting);
    EXPECT_FALSE(p.contains({50, 50}));
  }
  EXPECT_NEAR(totalArea(GeomPoly::simpleRegions({outer, inner})), 10000, 1e-6)
      << "same way round: one region";
  EXPECT_TRUE(GeomPoly::simpleRegions({}).empty());
}

TEST(GeomPolyDecomposeTest, DegenerateOutlinesGiveNoPieces) {
  // Four points on one line, two points, and no points at all: none of them encloses an area.
  for (const GeomPoly& p :
       {GeomPoly({{0, 0}, {10, 10}, {20, 20}, {5, 5}}), GeomPoly({{1, 1}, {2, 2}}), GeomPoly()}) {
    EXPECT_TRUE(p.simpleDecomposition().empty());
    EXPECT_TRUE(p.convexPieces().empty());
  }
  // The same crossing outline splits well through convexPieces in the table above, so callers with
  // outlines that may cross need that method, not this one.
  EXPECT_TRUE(GeomPoly({{0, 0}, {10, 10}, {10, 0}, {0, 10}}).convexDecomposition().empty())
      << "convex decomposition wants a simple outline";
}

TEST(GeomPolyDecomposeTest, RandomOutlinesLoseNoAreaAndGiveOnlyConvexPieces) {
  // Star-shaped (simple), grid-snapped (collinear runs and touching edges)
  // and scattered (crossing everywhere) outlines, with a fixed seed.
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> u(0, 1);
  for (int it = 0; it < 900; ++it) {
    // Between 3 and 42 points, with the three kinds taking turns, 300 outlines each.
    const int n = 3 + static_cast<int>(rng() % 40), kind = it % 3;
    std::vector<Vec2> pts;
    for (int i = 0; i < n; ++i) {
      if (kind == 0) {
        // The angle only grows and the radius stays between 20 and 100, so the outline goes once
        // round the origin and cannot cross itself.
        double a = 2 * std::numbers::pi * i / n, r = 20 + 80 * u(rng);
        pts.push_back({r * std::cos(a), r * std::sin(a)});
      } else if (kind == 1) {
        // Only 11 values per axis are possible, so repeated points and outlines folded onto a line
        // can turn up.
        pts.push_back({std::round(u(rng) * 10) * 10, std::round(u(rng) * 10) * 10});
      } else {
        pts.push_back({u(rng) * 100, u(rng) * 100});
      }
    }
    SCOPED_TRACE("outline " + std::to_string(it));
    GeomPoly outline(pts);
    const double simpleArea = totalArea(outline.simpleDecomposition());
    // For an outline that crosses itself, area() need not equal the area enclosed, so just the
    // pieces of both splittings are compared with each other.
    if (outline.isSimple()) {
      EXPECT_NEAR(simpleArea, outline.area(), 1e-6 * outline.area());
    }
    const std::vector<GeomPoly> pieces = outline.convexPieces();
    // The floor of 1 keeps the tolerance above zero when an outline has collapsed and encloses
    // nothing.
    EXPECT_NEAR(totalArea(pieces), simpleArea, 1e-6 * std::max(1.0, simpleArea));
    for (const GeomPoly& p : pieces) ASSERT_EQ(p.validity(), Validity::Valid);
    if (outline.isSimple()) {
      // The ends range from -50 to 150, so strokes may miss, stop inside or pass through, and the
      // area must be kept in every case. These draws use the same generator as the outlines, so
      // adding or removing one changes all later outlines.
      Vec2 a{u(rng) * 200 - 50, u(rng) * 200 - 50}, b{u(rng) * 200 - 50, u(rng) * 200 - 50};
      EXPECT_NEAR(totalArea(outline.cut(a, b, rng() % 2, rng() % 2)), outline.area(), 1e-6 * outline.area());
    }
  }
}

TEST(GeomPolyDecomposeTest, FreeHandStrokeWithManyPointsDecomposes) {
  // A wavy ring segment of 400 points, as a finger might draw it.
  std::vector<Vec2> pts;
  for (int i = 0; i < 200; ++i) {
    double t = std::numbers::pi * 1.5 * i / 199;
    double r = 200 + 6 * std::sin(17 * t);
    pts.push_back({r * std::cos(t), r * std::sin(t)});
  }
  // The inner edge runs back from the far end, so the outline closes across the start of the band
  // without crossing.
  for (int i = 199; i >= 0; --i) {
    double t = std::numbers::pi * 1.5 * i / 199;
    pts.push_back({120 * std::cos(t), 120 * std::sin(t)});
  }
  GeomPoly stroke(pts);
  // Concave here means simple but not convex. The assertion guards the test's own premise, since
  // the area comparison below relies on an outline that does not cross itself.
  ASSERT_EQ(stroke.validity(), Validity::Concave);
  std::vector<GeomPoly> pieces = stroke.convexPieces();
  EXPECT_NEAR(totalArea(pieces), stroke.area(), 1e-6 * stroke.area());
  for (const GeomPoly& p : pieces) EXPECT_EQ(p.validity(), Validity::Valid);
}


// Long outlines, where the ear test looks only at nearby reflex corners and
// the pieces are joined through linked edges: the pieces still tile the
// outline exactly. Each shape has thousands of reflex corners and the long
// thin triangles of fans.
TEST(GeomPolyDecomposeTest, LongOutlinesTileExactly) {
  auto comb = [](int teeth) {
    std::vector<Vec2> p;
    // With 5000 teeth the pitch is 0.32, so each tooth is a strip 0.16 wide and 60 long, hanging
    // on a bar 60 deep. The outline has 20002 points.
    const double pitch = 1600.0 / teeth;
    for (int t = 0; t < teeth; ++t)
      for (Vec2 d : {Vec2{0, 0}, Vec2{pitch / 2, 0}, Vec2{pitch / 2, 60}, Vec2{pitch, 60}})
        p.push_back({t * pitch + d.x - 800, d.y});
    p.push_back({800, 120});
    p.push_back({-800, 120});
    return p;
  };
  auto star = [](int points) {
    std::vector<Vec2> p;
    for (int i = 0; i < 2 * points; ++i) {
      // Radii alternate between 280 and 300 while neighbouring points are only about 0.09 apart
      // along the arc, so every inner point is a sharp reflex corner.
      const double a = std::numbers::pi * i / points, r = i % 2 ? 300 : 280;
      p.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return p;
  };
  auto spiral = [](int n) {
    // A band wound three times round, outer edge out, inner edge back.
    std::vector<Vec2> p;
    for (int i = 0; i < n; ++i) {
      // One turn adds 60π ≈ 188 to the radius and the band is 20 wide, so neighbouring turns stay
      // well apart and the outline remains simple.
      const double t = 6 * std::numbers::pi * i / (n - 1), r = 40 + 30 * t;
      p.push_back({r * std::cos(t), r * std::sin(t)});
    }
    for (int i = n - 1; i >= 0; --i) {
      const double t = 6 * std::numbers::pi * i / (n - 1), r = 20 + 30 * t;
      p.push_back({r * std::cos(t), r * std::sin(t)});
    }
    return p;
  };
  const std::pair<const char*, std::vector<Vec2>> cases[] = {
      {"comb", comb(5000)}, {"star", star(10000)}, {"spiral", spiral(10000)}};
  for (const auto& [name, pts] : cases) {
    SCOPED_TRACE(name);
    GeomPoly outline(pts);
    ASSERT_EQ(outline.validity(), Validity::Concave);
    const std::vector<GeomPoly> pieces = outline.convexPieces();
    // Tighter than the 1e-6 used above, because single pieces are tiny beside the whole: the comb
    // encloses 144000 and one tooth 9.6, while the tolerance is about 0.00014.
    EXPECT_NEAR(totalArea(pieces), outline.area(), 1e-9 * outline.area());
    for (const GeomPoly& p : pieces) ASSERT_EQ(p.validity(), Validity::Valid);
  }
}

}  // namespace
