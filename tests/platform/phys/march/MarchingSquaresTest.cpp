/*
 * Traces outlines out of scalar fields with MarchingSquares::run and checks them against the
 * shapes that made the fields. AlphaIso turns a yes-or-no pixel picture into such a field,
 * negative inside and positive outside, while the last test also passes plain functions. Vertices
 * are measured against the true border, and areas against the count of opaque pixels. The convex
 * split of a traced outline is checked as well, along with input that must give no outline.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/phys/march/MarchingSquares.h"

namespace {

using platform::phys::IsoFunction;
using platform::phys::MarchingSquares;
using platform::phys::geom::Bounds;
using platform::phys::geom::GeomPoly;
using platform::phys::geom::Validity;
using platform::phys::geom::Vec2;

// A picture's alpha channel read as the tracer's field: threshold minus the
// bilinear blend of the four pixels around the point, pixels beyond the
// picture transparent.
class AlphaIso : public IsoFunction {
 public:
  AlphaIso(int w, int h, const std::function<bool(int, int)>& opaque) : w_(w), h_(h), alpha_(w * h) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) alpha_[y * w + x] = opaque(x, y) ? 255 : 0;
  }
  // An opaque pixel reads 128 - 255 = -127 and a transparent one 128, so between two such
  // neighbours the zero crossing falls almost exactly halfway. Pixel values sit at whole
  // coordinates here, which puts the traced border about half a pixel from the pixel edges, well
  // within the tolerances.
  double iso(double x, double y) const override {
    // At x = w the index is held at w - 1 and fx becomes 1, so the blend rests entirely on the
    // transparent column beyond the picture.
    int xi = std::clamp(static_cast<int>(x), 0, w_ - 1), yi = std::clamp(static_cast<int>(y), 0, h_ - 1);
    double fx = x - xi, fy = y - yi;
    // Only the upper side needs a check, because the clamped indices are never negative.
    auto c = [&](int px, int py) { return 128.0 - ((px < w_ && py < h_) ? alpha_[py * w_ + px] : 0); };
    return c(xi, yi) * (1 - fx) * (1 - fy) + c(xi + 1, yi) * fx * (1 - fy) + c(xi, yi + 1) * (1 - fx) * fy +
           c(xi + 1, yi + 1) * fx * fy;
  }
  // Each pixel covers one square unit, so this count is directly comparable with a polygon's area.
  int opaqueCount() const { return static_cast<int>(std::count(alpha_.begin(), alpha_.end(), 255)); }

 private:
  int w_, h_;
  std::vector<int> alpha_;
};

double distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 d = b - a;
  // Clamping the projection to 0..1 makes points beyond an end measure to that end. The two ends
  // must differ, since the squared length is the divisor.
  double t = std::clamp(((p - a).x * d.x + (p - a).y * d.y) / d.lengthSquared(), 0.0, 1.0);
  return (p - (a + d * t)).length();
}

// The last vertex is joined back to the first. An empty outline gives 1e300, which fails any
// sensible tolerance.
double distanceToOutline(Vec2 p, const std::vector<Vec2>& outline) {
  double best = 1e300;
  for (std::size_t i = 0; i < outline.size(); ++i)
    best = std::min(best, distanceToSegment(p, outline[i], outline[(i + 1) % outline.size()]));
  return best;
}

constexpr double kCell = 8;

TEST(MarchingSquaresTest, DiscIsTracedWithinHalfACell) {
  // Pixel (x, y) covers [x, x + 1); its centre is (x + 0.5, y + 0.5).
  AlphaIso disc(100, 100, [](int x, int y) { return std::hypot(x + 0.5 - 50, y + 0.5 - 50) < 40; });
  std::vector<GeomPoly> outlines = MarchingSquares::run(disc, Bounds(0, 0, 100, 100), kCell, kCell);
  // This has to be fatal, because the lines below index the first outline.
  ASSERT_EQ(outlines.size(), 1u);
  for (Vec2 v : outlines[0]) EXPECT_NEAR((v - Vec2(50, 50)).length(), 40, kCell / 2) << v.x << ", " << v.y;
  EXPECT_NEAR(outlines[0].area(), disc.opaqueCount(), 0.05 * disc.opaqueCount());
  EXPECT_EQ(outlines[0].convexPieces().size(), 1u) << "a disc stays one convex piece";
}

TEST(MarchingSquaresTest, LShapeIsTracedWithinHalfACell) {
  auto inL = [](int x, int y) {
    return (x >= 10 && x < 40 && y >= 10 && y < 90) || (x >= 10 && x < 90 && y >= 60 && y < 90);
  };
  AlphaIso l(100, 100, inL);
  // The L's true border, through pixel edges.
  const std::vector<Vec2> border{{10, 10}, {40, 10}, {40, 60}, {90, 60}, {90, 90}, {10, 90}};
  std::vector<GeomPoly> outlines = MarchingSquares::run(l, Bounds(0, 0, 100, 100), kCell, kCell);
  ASSERT_EQ(outlines.size(), 1u);
  for (Vec2 v : outlines[0]) EXPECT_LE(distanceToOutline(v, border), kCell / 2) << v.x << ", " << v.y;
  // The L covers 2400 + 2400 - 900 = 3900 pixels, so the traced area may be off by 234.
  EXPECT_NEAR(outlines[0].area(), l.opaqueCount(), 0.06 * l.opaqueCount());
  EXPECT_EQ(outlines[0].validity(), Validity::Concave);
  std::vector<GeomPoly> pieces = outlines[0].convexPieces();
  EXPECT_GE(pieces.size(), 2u);
  double sum = 0;
  for (const GeomPoly& p : pieces) sum += p.area();
  // Pieces that overlapped or left a gap would move the sum away from the outline's area.
  EXPECT_NEAR(sum, outlines[0].area(), 1e-6 * sum);
}

TEST(MarchingSquaresTest, PictureReachingTheEdgeClosesAlongIt) {
  // Opaque from the top-left corner: the outline runs along the box's edges.
  AlphaIso corner(64, 64, [](int x, int y) { return x < 40 && y < 24; });
  std::vector<GeomPoly> outlines = MarchingSquares::run(corner, Bounds(0, 0, 64, 64), kCell, kCell);
  ASSERT_EQ(outlines.size(), 1u);
  // The field is already negative on the box's left and top edges, so those sides must lie exactly
  // on 0, while the other two are found by tracing.
  Bounds b = outlines[0].bounds();
  EXPECT_DOUBLE_EQ(b.minX, 0);
  EXPECT_DOUBLE_EQ(b.minY, 0);
  EXPECT_NEAR(b.maxX, 40, kCell / 2);
  EXPECT_NEAR(b.maxY, 24, kCell / 2);
}

TEST(MarchingSquaresTest, RingKeepsItsHoleAndBlobsStaySeparate) {
  AlphaIso ring(128, 128, [](int x, int y) {
    double r = std::hypot(x + 0.5 - 64, y + 0.5 - 64);
    return r < 56 && r > 24;
  });
  std::vector<GeomPoly> outlines = MarchingSquares::run(ring, Bounds(0, 0, 128, 128), kCell, kCell);
  ASSERT_FALSE(outlines.empty());
  double area = 0;
  // The ring may come back as one outline or several, so the checks hold for each: none covers the
  // centre and none crosses itself.
  for (const GeomPoly& p : outlines) {
    area += p.area();
    EXPECT_FALSE(p.contains({64, 64}));
    EXPECT_NE(p.validity(), Validity::SelfIntersecting);
  }
  // A filled hole would add about 1810 to a ring of about 8040, far beyond the 6 percent allowed.
  EXPECT_NEAR(area, ring.opaqueCount(), 0.06 * ring.opaqueCount());

  AlphaIso two(100, 40,
               [](int x, int y) { return y > 8 && y < 32 && ((x > 8 && x < 40) || (x > 60 && x < 92)); });
  // The 21 transparent columns between the blobs are wider than two cells, so the grid can
  // separate them.
  EXPECT_EQ(MarchingSquares::run(two, Bounds(0, 0, 100, 40), kCell, kCell).size(), 2u);
}

TEST(MarchingSquaresTest, NothingToTraceAndBadInputGiveNoOutline) {
  AlphaIso clear(32, 32, [](int, int) { return false; });
  EXPECT_TRUE(MarchingSquares::run(clear, Bounds(0, 0, 32, 32), kCell, kCell).empty());
  // Signed distance to a circle of radius 10, negative inside like AlphaIso. It is traceable, so
  // the next two empty results come from the zero cell width and the default bounds.
  auto disc = [](double x, double y) { return std::hypot(x - 16, y - 16) - 10; };
  EXPECT_TRUE(MarchingSquares::run(disc, Bounds(0, 0, 32, 32), 0, kCell).empty());
  EXPECT_TRUE(MarchingSquares::run(disc, Bounds(), kCell, kCell).empty());
  EXPECT_TRUE(
      MarchingSquares::run([](double, double) { return NAN; }, Bounds(0, 0, 32, 32), kCell, kCell).empty());
  // A field given as a plain function: a smooth one is followed closely.
  std::vector<GeomPoly> smooth = MarchingSquares::run(disc, Bounds(0, 0, 32, 32), kCell, kCell);
  ASSERT_EQ(smooth.size(), 1u);
  // On an 8-unit grid starting at 0, one linear interpolation along y = 24 would land near radius
  // 9.35, so this tolerance demands a closer search for the crossing.
  for (Vec2 v : smooth[0]) EXPECT_NEAR((v - Vec2(16, 16)).length(), 10, 0.05);
}

}  // namespace
