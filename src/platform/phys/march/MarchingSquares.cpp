#include "platform/phys/march/MarchingSquares.h"

#include <chipmunk/chipmunk.h>

#include <algorithm>
#include <cmath>
// These two headers lack the C++ guard of the others.
extern "C" {
#include <chipmunk/cpMarch.h>
#include <chipmunk/cpPolyline.h>
}

namespace platform::phys {

namespace {

using geom::Bounds;
using geom::GeomPoly;
using geom::Vec2;

// The tracer counts samples above 0 as inside, so it is fed the negated iso
// value. Beyond the box it reads this, far outside any real value, so that
// an outline reaching the box's edge closes along the edge.
constexpr double kBeyond = -1e12;
constexpr double kLargest = 1e11;
// Outlines are smoothed to within this part of a cell (0.5 px for 8 px cells).
constexpr double kSmoothing = 1.0 / 16;

class Grid {
 public:
  Grid(const std::function<double(double, double)>& iso, Bounds box, unsigned long cellsX,
       unsigned long cellsY)
      : iso_(iso), box_(box), xs_(cellsX + 3), ys_(cellsY + 3) {
    dx_ = box.width() / static_cast<double>(cellsX);
    dy_ = box.height() / static_cast<double>(cellsY);
    // One cell more on every side, sampled as beyond.
    bb_ = cpBBNew(box.minX - dx_, box.minY - dy_, box.maxX + dx_, box.maxY + dy_);
  }

  void trace(cpPolylineSet* set) {
    cpMarchSoft(
        bb_, xs_, ys_, 0.0, reinterpret_cast<cpMarchSegmentFunc>(cpPolylineSetCollectSegment), set,
        [](cpVect p, void* self) -> cpFloat {
          return static_cast<Grid*>(self)->sample({p.x, p.y});
        },
        this);
  }

  double cellWidth() const { return dx_; }
  double cellHeight() const { return dy_; }

  double sample(Vec2 p) const {
    const double tx = dx_ * 1e-9, ty = dy_ * 1e-9;
    if (p.x < box_.minX - tx || p.x > box_.maxX + tx || p.y < box_.minY - ty || p.y > box_.maxY + ty)
      return kBeyond;
    const double v = -iso_(std::clamp(p.x, box_.minX, box_.maxX), std::clamp(p.y, box_.minY, box_.maxY));
    if (std::isnan(v)) return kBeyond;
    return std::clamp(v, -kLargest, kLargest);
  }

  // Moves a traced vertex along the cell edge it lies on, closer to where
  // the field is 0: the tracer only interpolates between the edge's ends.
  Vec2 refine(Vec2 v, int quality) const {
    Vec2 ends[4];
    const int n = cellEdges(v, ends);
    for (int e = 0; e < n; e += 2) {
      Vec2 a = ends[e], b = ends[e + 1];
      double fa = sample(a), fb = sample(b);
      if ((fa > 0) == (fb > 0)) continue;
      for (int k = 0; k < quality; ++k) {
        const Vec2 m = (a + b) / 2;
        const double fm = sample(m);
        if ((fm > 0) == (fa > 0)) {
          a = m, fa = fm;
        } else {
          b = m, fb = fm;
        }
      }
      v = lerp(a, b, fa / (fa - fb));
      break;
    }
    return {std::clamp(v.x, box_.minX, box_.maxX), std::clamp(v.y, box_.minY, box_.maxY)};
  }

 private:
  // Grid lines exactly as the tracer computes them.
  double gx(unsigned long i) const {
    return cpflerp(bb_.l, bb_.r, static_cast<double>(i) * (1.0 / (xs_ - 1)));
  }
  double gy(unsigned long j) const {
    return cpflerp(bb_.b, bb_.t, static_cast<double>(j) * (1.0 / (ys_ - 1)));
  }

  // The ends of the cell edges a traced vertex may lie on: a vertical and
  // a horizontal one when it sits next to a grid corner. Returns 2 per edge.
  int cellEdges(Vec2 v, Vec2* ends) const {
    const double fx = (v.x - bb_.l) / dx_, fy = (v.y - bb_.b) / dy_;
    auto index = [](double f, unsigned long n) {
      return static_cast<unsigned long>(std::clamp(f, 0.0, static_cast<double>(n)));
    };
    const unsigned long i = index(std::round(fx), xs_ - 1), j = index(std::round(fy), ys_ - 1);
    int n = 0;
    if (std::fabs(v.x - gx(i)) <= dx_ * 1e-9) {
      const unsigned long j0 = index(std::floor(fy), ys_ - 2);
      ends[n++] = {gx(i), gy(j0)}, ends[n++] = {gx(i), gy(j0 + 1)};
    }
    if (std::fabs(v.y - gy(j)) <= dy_ * 1e-9) {
      const unsigned long i0 = index(std::floor(fx), xs_ - 2);
      ends[n++] = {gx(i0), gy(j)}, ends[n++] = {gx(i0 + 1), gy(j)};
    }
    return n;
  }

  const std::function<double(double, double)>& iso_;
  Bounds box_;
  unsigned long xs_, ys_;
  double dx_ = 0, dy_ = 0;
  cpBB bb_;
};

}  // namespace

std::vector<GeomPoly> MarchingSquares::run(const IsoFunction& iso, Bounds bounds, double cellWidth,
                                           double cellHeight, int quality) {
  return run([&iso](double x, double y) { return iso.iso(x, y); }, bounds, cellWidth, cellHeight, quality);
}

std::vector<GeomPoly> MarchingSquares::run(const std::function<double(double, double)>& iso, Bounds bounds,
                                           double cellWidth, double cellHeight, int quality) {
  if (!iso || bounds.empty() || !(bounds.width() > 0) || !(bounds.height() > 0) || !(cellWidth > 0) ||
      !(cellHeight > 0) || !std::isfinite(bounds.width()) || !std::isfinite(bounds.height()))
    return {};
  // A whole number of cells no larger than asked; at most 4096 a side.
  auto cells = [](double extent, double cell) {
    return static_cast<unsigned long>(std::clamp(std::ceil(extent / cell - 1e-9), 1.0, 4096.0));
  };
  Grid grid(iso, bounds, cells(bounds.width(), cellWidth), cells(bounds.height(), cellHeight));
  cpPolylineSet* set = cpPolylineSetNew();
  grid.trace(set);
  std::vector<GeomPoly> loops;
  bool holes = false;
  for (int i = 0; i < set->count; ++i) {
    const cpPolyline* line = set->lines[i];
    int count = line->count;
    if (count > 1 && cpveql(line->verts[0], line->verts[count - 1])) --count;
    std::vector<Vec2> verts;
    verts.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int k = 0; k < count; ++k)
      verts.push_back(grid.refine({line->verts[k].x, line->verts[k].y}, quality));
    GeomPoly traced(std::move(verts));
    // A picture's pixels leave stair steps finer than the cells can show,
    // which would split a convex outline into several pieces: smooth them,
    // unless that makes the outline cross itself.
    GeomPoly loop = traced.simplified(kSmoothing * std::min(grid.cellWidth(), grid.cellHeight()));
    if (!loop.isSimple()) loop = std::move(traced);
    if (loop.isDegenerate()) continue;
    holes = holes || loop.signedArea() < 0;
    loops.push_back(std::move(loop));
  }
  cpPolylineSetFree(set, cpTrue);
  if (holes) return GeomPoly::simpleRegions(loops);
  std::vector<GeomPoly> out;
  for (const GeomPoly& loop : loops) out.emplace_back(loop.cleanVertices());
  return out;
}

}  // namespace platform::phys
