/*
 * Classifies and measures a closed outline, tests points against it, and builds shifted or thinned
 * copies without changing the stored vertices. Classification works on a cleaned copy: convex
 * outlines are recognised from their corner turns alone, and only the rest go through the costlier
 * edge-against-edge test. Area, centroid, inertia and the point test read the stored vertices
 * directly, cleaned or not. Nothing is cached, so asking for the validity twice does the work
 * twice.
 */
#include "platform/phys/geom/GeomPoly.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "platform/phys/geom/PolyMath.h"

namespace platform::phys::geom {

namespace detail {

std::vector<Vec2> clean(const std::vector<Vec2>& p) {
  std::vector<Vec2> q;
  q.reserve(p.size());
  for (Vec2 v : p) {
    // One NaN or infinite coordinate empties the whole result, which validity() then reports as
    // Degenerate.
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return {};
    if (q.empty() || distance(q.back(), v) > kSamePoint) q.push_back(v);
  }
  while (q.size() > 1 && distance(q.front(), q.back()) <= kSamePoint) q.pop_back();
  dropCorners(q, [](Vec2 a, Vec2 b, Vec2 c) {
    const Vec2 u = b - a, w = c - b;
    const double lu = u.length(), lw = w.length();
    // The cross product equals lu * lw * sine of the turn, so scaling the limit by both lengths
    // tests the angle alone, whatever the outline's size. A corner turning straight back also has
    // sine 0 and goes too.
    return lu <= kSamePoint || lw <= kSamePoint || std::fabs(cross(u, w)) <= kStraightSine * lu * lw;
  });
  return q;
}

bool hasCrossing(const std::vector<Vec2>& p) {
  const std::size_t n = p.size();
  // Any two edges of a triangle are neighbours, and clean() has already removed its flat corners.
  if (n < 4) return false;
  struct Edge {
    double minX, maxX, minY, maxY;
    std::size_t i;
  };
  std::vector<Edge> edges;
  edges.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    Vec2 a = p[i], b = p[(i + 1) % n];
    edges.push_back({std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y), i});
  }
  std::sort(edges.begin(), edges.end(), [](const Edge& l, const Edge& r) { return l.minX < r.minX; });
  for (std::size_t k = 0; k < n; ++k) {
    const Edge& e = edges[k];
    // Edges are sorted by minX, so the first one starting right of e ends the scan: no later one
    // can reach e either.
    for (std::size_t m = k + 1; m < n && edges[m].minX <= e.maxX; ++m) {
      const Edge& f = edges[m];
      if (f.minY > e.maxY || f.maxY < e.minY) continue;
      std::size_t i = e.i, j = f.i;
      Vec2 a = p[i], b = p[(i + 1) % n], c = p[j], d = p[(j + 1) % n];
      bool neighbours = (j == (i + 1) % n) || (i == (j + 1) % n);
      if (!neighbours) {
        if (segmentsTouch(a, b, c, d)) return true;
        continue;
      }
      // Neighbours share one end; they cross only when they overlap along a
      // line (a corner turning straight back).
      Vec2 shared = (j == (i + 1) % n) ? b : a;
      Vec2 x = (j == (i + 1) % n) ? a : b;
      Vec2 y = (j == (i + 1) % n) ? d : c;
      // With shared (0,0) and x (4,0), y (2,0) gives dot 8, an overlap; y (-2,0) gives -8, an edge
      // that merely runs straight on.
      if (orient(shared, x, y) == 0 && dot(x - shared, y - shared) > 0) return true;
    }
  }
  return false;
}

}  // namespace detail

using detail::clean;

std::vector<Vec2> GeomPoly::cleanVertices() const { return clean(v_); }

Validity GeomPoly::validity() const {
  std::vector<Vec2> q = clean(v_);
  if (q.size() < 3) return Validity::Degenerate;
  const double a = detail::signedArea(q);
  Bounds b;
  for (Vec2 v : q) b.add(v);
  // Area negligible against the outline's size: a sliver with no inside. A
  // self-crossing outline may enclose area with a net signed area of 0 (a
  // symmetric bow tie), so this only decides for simple ones.
  const bool noArea = std::fabs(a) <= 1e-12 * (b.width() * b.width() + b.height() * b.height());
  const double sign = a >= 0 ? 1 : -1;
  const std::size_t n = q.size();
  bool sameTurn = true;
  double turning = 0;
  for (std::size_t i = 0; i < n; ++i) {
    Vec2 u = q[(i + 1) % n] - q[i], w = q[(i + 2) % n] - q[(i + 1) % n];
    double c = cross(u, w);
    if (c * sign <= 0) sameTurn = false;
    // Signed exterior angles: they sum to ±2π for one turn and ±4π for a pentagram, hence the
    // limit of 3π between them.
    turning += std::atan2(c, dot(u, w));
  }
  // Every corner turning one way and one turn in all (a pentagram turns
  // twice): convex.
  if (sameTurn && std::fabs(turning) < 3 * std::numbers::pi)
    return noArea ? Validity::Degenerate : Validity::Valid;
  if (detail::hasCrossing(q)) return Validity::SelfIntersecting;
  return noArea ? Validity::Degenerate : Validity::Concave;
}

bool GeomPoly::isSimple() const {
  Validity v = validity();
  return v == Validity::Valid || v == Validity::Concave;
}

double GeomPoly::signedArea() const { return detail::signedArea(v_); }

double GeomPoly::area() const { return std::fabs(signedArea()); }

Vec2 GeomPoly::centroid() const {
  if (v_.empty()) return {};
  // Measuring from a vertex keeps the products small for an outline far from the origin.
  const Vec2 o = v_[0];
  double a = 0;
  Vec2 m;
  for (std::size_t i = 1; i + 1 < v_.size(); ++i) {
    Vec2 p = v_[i] - o, q = v_[i + 1] - o;
    double c = cross(p, q);
    a += c;
    // Triangle o, p, q has its centroid at (p + q) / 3 from o and is weighted by c, twice its
    // signed area; the third is divided out at the end. For a unit square, m = (3,3) and a = 2
    // give (0.5,0.5). Clockwise input flips both signs, which cancel.
    m += (p + q) * c;
  }
  if (std::fabs(a) <= 1e-300) {
    Vec2 s;
    for (Vec2 v : v_) s += v;
    return s / static_cast<double>(v_.size());
  }
  return o + m / (3 * a);
}

// Sums signed triangles between the centroid and each edge; dividing by den cancels the
// orientation. A unit square has num = 2 and den = 2, giving 1/6.
double GeomPoly::inertia() const {
  if (v_.size() < 3) return 0;
  const Vec2 c = centroid();
  double num = 0, den = 0;
  for (std::size_t i = 0; i < v_.size(); ++i) {
    Vec2 p = v_[i] - c, q = v_[(i + 1) % v_.size()] - c;
    double k = cross(p, q);
    num += k * (dot(p, p) + dot(p, q) + dot(q, q));
    den += k;
  }
  return den == 0 ? 0 : num / (6 * den);
}

Bounds GeomPoly::bounds() const {
  Bounds b;
  for (Vec2 v : v_) b.add(v);
  return b;
}

bool GeomPoly::contains(Vec2 p) const {
  bool in = false;
  // For an empty outline j wraps round, but the loop ends before it is used.
  for (std::size_t i = 0, j = v_.size() - 1; i < v_.size(); j = i++) {
    Vec2 a = v_[i], b = v_[j];
    // Comparing strictly on both ends counts a vertex level with p once, not twice, and skips
    // horizontal edges, so the division never meets a zero height.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

GeomPoly GeomPoly::translated(Vec2 offset) const {
  std::vector<Vec2> out;
  out.reserve(v_.size());
  for (Vec2 v : v_) out.push_back(v + offset);
  return GeomPoly(std::move(out));
}

namespace {

double distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 d = b - a;
  double l2 = d.lengthSquared();
  if (l2 == 0) return distance(p, a);
  // Clamping makes points beyond an end measure to that end.
  double t = std::clamp(dot(p - a, d) / l2, 0.0, 1.0);
  return distance(p, a + d * t);
}

}  // namespace

GeomPoly GeomPoly::simplified(double epsilon) const {
  const std::size_t n = v_.size();
  if (n <= 3) return *this;
  // Anchor the loop at vertex 0 and the vertex farthest from it, then
  // simplify the two chains between them.
  std::size_t far = 0;
  for (std::size_t i = 1; i < n; ++i)
    if (distance(v_[i], v_[0]) > distance(v_[far], v_[0])) far = i;
  // No vertex lies away from vertex 0, so there is no second anchor and a single point remains.
  if (far == 0) return GeomPoly({v_[0]});
  std::vector<bool> keep(n, false);
  keep[0] = keep[far] = true;
  std::vector<std::pair<std::size_t, std::size_t>> todo{{0, far}, {far, n}};  // n stands for 0 again
  while (!todo.empty()) {
    auto [from, to] = todo.back();
    todo.pop_back();
    Vec2 a = v_[from], b = v_[to % n];
    // Starting below zero lets even a vertex at distance 0 be picked; `at` stays `from` when
    // nothing lies between the ends.
    double worst = -1;
    std::size_t at = from;
    for (std::size_t i = from + 1; i < to; ++i) {
      double d = distanceToSegment(v_[i], a, b);
      if (d > worst) worst = d, at = i;
    }
    if (at != from && worst > epsilon) {
      keep[at] = true;
      // Both halves are strictly shorter than the chain they replace, so the stack runs empty even
      // with epsilon 0.
      todo.push_back({from, at});
      todo.push_back({at, to});
    }
  }
  std::vector<Vec2> out;
  for (std::size_t i = 0; i < n; ++i)
    if (keep[i]) out.push_back(v_[i]);
  return GeomPoly(std::move(out));
}

}  // namespace platform::phys::geom
