// Decomposition of outlines: self-crossing into simple (through Clipper, in
// integers), simple into convex (ear clipping, then Hertel-Mehlhorn merging).

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "clipper.hpp"
#include "platform/phys/geom/GeomPoly.h"
#include "platform/phys/geom/PolyMath.h"

namespace platform::phys::geom {

namespace {

namespace cl = ClipperLib;

// Clipper works in 64-bit integers: 2^20 steps per px keep vertices to a
// millionth of a px, and outlines up to 1e9 px stay far inside its range.
constexpr double kScale = 1 << 20;
constexpr double kMaxCoordinate = 1e9;
// Each split removes a hole; an outline with more holes than this is refused.
constexpr int kMaxHoleSplits = 256;
// Two of Clipper's grid steps, in px.
constexpr double kPinch = 2 / kScale;

std::vector<Vec2> positive(std::vector<Vec2> p) {
  if (detail::signedArea(p) < 0) std::reverse(p.begin(), p.end());
  return p;
}

struct IntPointLess {
  bool operator()(const cl::IntPoint& a, const cl::IntPoint& b) const {
    return a.X != b.X ? a.X < b.X : a.Y < b.Y;
  }
};
using Originals = std::map<cl::IntPoint, Vec2, IntPointLess>;

cl::IntPoint toInt(Vec2 v) {
  return {static_cast<cl::cInt>(std::llround(v.x * kScale)),
          static_cast<cl::cInt>(std::llround(v.y * kScale))};
}

// Clipper's vertices back in px; those that were vertices of the input get
// their exact value back.
std::vector<Vec2> fromInt(const cl::Path& path, const Originals& originals) {
  std::vector<Vec2> out;
  out.reserve(path.size());
  for (const cl::IntPoint& p : path) {
    auto it = originals.find(p);
    out.push_back(it != originals.end() ? it->second : Vec2(p.X / kScale, p.Y / kScale));
  }
  return out;
}

// An outer contour and its holes (Clipper's orientation: holes run the
// other way), made into hole-free outers by cutting through each hole with
// a vertical line and keeping both halves.
bool splitHoles(const cl::Paths& group, cl::Paths& out, int& budget) {
  if (group.size() == 1) {
    out.push_back(group[0]);
    return true;
  }
  if (--budget < 0) return false;
  const cl::Path& hole = group[1];
  cl::cInt minX = hole[0].X, maxX = hole[0].X, minY = group[0][0].Y, maxY = minY;
  for (const cl::IntPoint& p : hole) minX = std::min(minX, p.X), maxX = std::max(maxX, p.X);
  for (const cl::Path& path : group)
    for (const cl::IntPoint& p : path) minY = std::min(minY, p.Y), maxY = std::max(maxY, p.Y);
  const cl::cInt x = minX + (maxX - minX) / 2;
  cl::cInt left = x, right = x;
  for (const cl::Path& path : group)
    for (const cl::IntPoint& p : path) left = std::min(left, p.X), right = std::max(right, p.X);
  const cl::Path halves[2] = {{{left - 1, minY - 1}, {x, minY - 1}, {x, maxY + 1}, {left - 1, maxY + 1}},
                              {{x, minY - 1}, {right + 1, minY - 1}, {right + 1, maxY + 1}, {x, maxY + 1}}};
  for (const cl::Path& half : halves) {
    cl::Clipper c;
    c.StrictlySimple(true);
    c.AddPaths(group, cl::ptSubject, true);
    c.AddPath(half, cl::ptClip, true);
    cl::PolyTree tree;
    if (!c.Execute(cl::ctIntersection, tree, cl::pftNonZero, cl::pftNonZero)) return false;
    for (cl::PolyNode* outer : tree.Childs) {
      // Islands inside the holes of a half cannot occur: the half is cut
      // from a region that has no islands of its own at this level.
      cl::Paths sub{outer->Contour};
      for (cl::PolyNode* h : outer->Childs) sub.push_back(h->Contour);
      if (!splitHoles(sub, out, budget)) return false;
    }
  }
  return true;
}

void collectOuters(const cl::PolyNode& node, cl::Paths& out, bool& ok, int& budget) {
  for (cl::PolyNode* outer : node.Childs) {
    cl::Paths group{outer->Contour};
    for (cl::PolyNode* hole : outer->Childs) group.push_back(hole->Contour);
    if (!splitHoles(group, out, budget)) ok = false;
    for (cl::PolyNode* hole : outer->Childs) collectOuters(*hole, out, ok, budget);
  }
}

// Clipper's strictly simple output can still leave a vertex lying on an edge
// of its own outline. Such an outline is pinched there: put the vertex into
// that edge too, then split the loop at every vertex it passes twice.
std::vector<std::vector<Vec2>> splitPinches(const std::vector<Vec2>& loop) {
  const std::size_t n = loop.size();
  std::vector<std::vector<std::pair<double, Vec2>>> inserts(n);
  for (std::size_t k = 0; k < n; ++k)
    for (std::size_t i = 0; i < n; ++i) {
      const std::size_t j = (i + 1) % n;
      if (k == i || k == j) continue;
      const Vec2 a = loop[i], b = loop[j], v = loop[k];
      if (v == a || v == b) continue;
      // Within Clipper's grid of the edge counts as on it: rounding its
      // crossing points can leave a vertex a hair beyond an edge it touches.
      const Vec2 e = b - a;
      const double l2 = e.lengthSquared(), t = l2 > 0 ? dot(v - a, e) / l2 : -1;
      if (t <= 0 || t >= 1 || distance(a + e * t, v) > kPinch) continue;
      inserts[i].push_back({t, v});
    }
  std::vector<Vec2> p;
  for (std::size_t i = 0; i < n; ++i) {
    p.push_back(loop[i]);
    std::sort(inserts[i].begin(), inserts[i].end(),
              [](const auto& l, const auto& r) { return l.first < r.first; });
    for (const auto& [t, v] : inserts[i]) p.push_back(v);
  }
  std::vector<std::vector<Vec2>> out, todo{std::move(p)};
  while (!todo.empty()) {
    std::vector<Vec2> q = std::move(todo.back());
    todo.pop_back();
    bool split = false;
    for (std::size_t i = 0; i < q.size() && !split; ++i)
      for (std::size_t j = i + 1; j < q.size() && !split; ++j) {
        if (!(q[i] == q[j])) continue;
        todo.emplace_back(q.begin() + static_cast<std::ptrdiff_t>(i),
                          q.begin() + static_cast<std::ptrdiff_t>(j));
        std::vector<Vec2> rest(q.begin() + static_cast<std::ptrdiff_t>(j), q.end());
        rest.insert(rest.end(), q.begin(), q.begin() + static_cast<std::ptrdiff_t>(i));
        todo.push_back(std::move(rest));
        split = true;
      }
    if (!split) out.push_back(std::move(q));
  }
  return out;
}

// --- ear clipping and merging, on indices into one counter-clockwise loop ---

bool convexCorner(Vec2 a, Vec2 b, Vec2 c) { return cross(b - a, c - b) > 0; }

bool insideOrOn(Vec2 a, Vec2 b, Vec2 c, Vec2 p) {
  return detail::orient(a, b, p) >= 0 && detail::orient(b, c, p) >= 0 && detail::orient(c, a, p) >= 0;
}

using Piece = std::vector<int>;

// The loop's reflex corners in a grid of square cells over its bounds, so
// that an ear's test looks only at the reflex corners in the cells its
// triangle crosses instead of the whole loop: the long thin triangles of a
// fan cost the cells along them, not the cells of their bounding box.
// Clipping never turns a convex corner reflex except by a rounding hair, and
// a corner that does is entered when it does: every corner reflex now is in
// the grid. Removed corners are dropped from their cells as they are met.
class ReflexGrid {
 public:
  ReflexGrid(const std::vector<Vec2>& v, const std::vector<bool>& removed)
      : v_(v), removed_(removed), entered_(v.size(), false) {
    if (v.empty()) return;
    lo_ = hi_ = v[0];
    for (Vec2 p : v) lo_ = {std::min(lo_.x, p.x), std::min(lo_.y, p.y)}, hi_ = {std::max(hi_.x, p.x), std::max(hi_.y, p.y)};
    const double w = hi_.x - lo_.x, h = hi_.y - lo_.y, n = static_cast<double>(v.size());
    // About two corners a cell, cells square, at most 2^20 of them.
    const double cellSide = w > 0 && h > 0 ? std::sqrt(w * h / n * 2) : std::max(w, h) / n * 2;
    columns_ = w > 0 && cellSide > 0 ? std::clamp(static_cast<int>(w / cellSide), 1, 1024) : 1;
    rows_ = h > 0 && cellSide > 0 ? std::clamp(static_cast<int>(h / cellSide), 1, 1024) : 1;
    sx_ = w > 0 ? columns_ / w : 0;
    sy_ = h > 0 ? rows_ / h : 0;
    cells_.resize(static_cast<std::size_t>(columns_) * rows_);
  }
  void enter(int k) {
    if (entered_[k]) return;
    entered_[k] = true;
    cells_[cell(column(v_[k].x), row(v_[k].y))].push_back(k);
  }
  // Calls `f(k)` for every corner entered and not removed in the cells the
  // triangle a, b, c crosses (a little more, never less), until it returns
  // false; returns false then.
  template <class F>
  bool each(Vec2 a, Vec2 b, Vec2 c, F&& f) {
    const Vec2 t[3] = {a, b, c};
    const double top = std::min({a.y, b.y, c.y}), bottom = std::max({a.y, b.y, c.y});
    const double padX = sx_ > 0 ? 0.01 / sx_ : 0, padY = sy_ > 0 ? 0.01 / sy_ : 0;
    for (int r = row(top), last = row(bottom); r <= last; ++r) {
      // The triangle's extent across this row of cells: its edges clipped to
      // the row's band.
      double y0 = top, y1 = bottom;
      if (sy_ > 0) {
        y0 = std::max(top, lo_.y + r / sy_ - padY);
        y1 = std::min(bottom, lo_.y + (r + 1) / sy_ + padY);
      }
      double x0 = INFINITY, x1 = -INFINITY;
      for (int e = 0; e < 3; ++e) {
        const Vec2 p = t[e], q = t[(e + 1) % 3];
        const double ey0 = std::max(y0, std::min(p.y, q.y)), ey1 = std::min(y1, std::max(p.y, q.y));
        if (ey0 > ey1) continue;
        if (p.y == q.y) {
          x0 = std::min({x0, p.x, q.x}), x1 = std::max({x1, p.x, q.x});
          continue;
        }
        for (double y : {ey0, ey1}) {
          const double x = p.x + (q.x - p.x) * ((y - p.y) / (q.y - p.y));
          x0 = std::min(x0, x), x1 = std::max(x1, x);
        }
      }
      if (!(x0 <= x1)) continue;
      for (int col = column(x0 - padX), end = column(x1 + padX); col <= end; ++col) {
        std::vector<int>& list = cells_[cell(col, r)];
        for (std::size_t j = 0; j < list.size();) {
          const int k = list[j];
          if (removed_[k]) {
            list[j] = list.back(), list.pop_back();
            continue;
          }
          if (!f(k)) return false;
          ++j;
        }
      }
    }
    return true;
  }

 private:
  int column(double x) const { return std::clamp(static_cast<int>(std::floor((x - lo_.x) * sx_)), 0, columns_ - 1); }
  int row(double y) const { return std::clamp(static_cast<int>(std::floor((y - lo_.y) * sy_)), 0, rows_ - 1); }
  std::size_t cell(int c, int r) const { return static_cast<std::size_t>(r) * columns_ + c; }

  const std::vector<Vec2>& v_;
  const std::vector<bool>& removed_;
  std::vector<bool> entered_;
  std::vector<std::vector<int>> cells_;
  Vec2 lo_, hi_;
  double sx_ = 0, sy_ = 0;
  int columns_ = 1, rows_ = 1;
};

std::vector<Piece> earClip(const std::vector<Vec2>& v) {
  const int n = static_cast<int>(v.size());
  std::vector<int> prev(n), next(n);
  std::vector<bool> removed(n, false);
  std::vector<int> witness(n, -1);
  for (int i = 0; i < n; ++i) prev[i] = (i + n - 1) % n, next[i] = (i + 1) % n;
  auto reflex = [&](int k) { return !convexCorner(v[prev[k]], v[k], v[next[k]]); };
  ReflexGrid grid(v, removed);
  for (int k = 0; k < n; ++k)
    if (reflex(k)) grid.enter(k);
  std::vector<Piece> tris;
  int count = n, i = 0, stall = 0;
  auto remove = [&](int k) {
    next[prev[k]] = next[k];
    prev[next[k]] = prev[k];
    removed[k] = true;
    --count;
    if (count >= 3) {
      if (reflex(prev[k])) grid.enter(prev[k]);
      if (reflex(next[k])) grid.enter(next[k]);
    }
  };
  while (count > 3) {
    const int a = prev[i], c = next[i];
    Vec2 u = v[i] - v[a], w = v[c] - v[i];
    // A corner made straight by earlier cuts encloses nothing: drop it.
    if (std::fabs(cross(u, w)) <= detail::kStraightSine * u.length() * w.length()) {
      remove(i);
      i = a, stall = 0;
      continue;
    }
    bool ear = convexCorner(v[a], v[i], v[c]);
    if (ear) {
      auto outside = [&](int k) {
        return k == a || k == i || k == c || removed[k] || !reflex(k) || !insideOrOn(v[a], v[i], v[c], v[k]);
      };
      // The corner that spoilt this ear last time mostly still does (a fan's
      // corner keeps its long triangle while the ears next to it go).
      if (witness[i] >= 0 && !outside(witness[i])) {
        ear = false;
      } else {
        ear = grid.each(v[a], v[i], v[c], [&](int k) {
          if (outside(k)) return true;
          witness[i] = k;
          return false;
        });
      }
    }
    // Rounding can leave a loop without a clean ear; take its sharpest
    // convex corner then rather than stop.
    if (!ear && stall > count) {
      int best = -1;
      double bestTurn = 0;
      int k = i;
      do {
        double t = cross(v[k] - v[prev[k]], v[next[k]] - v[k]);
        if (t > bestTurn) bestTurn = t, best = k;
        k = next[k];
      } while (k != i);
      if (best < 0) break;
      i = best;
      ear = true;
    }
    if (ear) {
      tris.push_back({prev[i], i, next[i]});
      int after = prev[i];
      remove(i);
      i = after, stall = 0;
    } else {
      i = next[i], ++stall;
    }
  }
  if (count == 3) {
    Piece last{prev[i], i, next[i]};
    if (std::fabs(cross(v[last[1]] - v[last[0]], v[last[2]] - v[last[1]])) > 0) tris.push_back(last);
  }
  return tris;
}

std::int64_t edgeKey(int a, int b) {
  return (static_cast<std::int64_t>(a) << 32) | static_cast<std::uint32_t>(b);
}

// Hertel-Mehlhorn: drop every diagonal whose removal leaves both of its ends
// convex. At most four times the fewest convex pieces. The triangles are
// held as half-edges (edge 3t + k runs from corner k of triangle t to the
// next), so dropping a diagonal relinks four edges however large the pieces
// it joins have grown.
std::vector<Piece> mergeConvex(const std::vector<Vec2>& v, const std::vector<Piece>& tris) {
  const int m = static_cast<int>(tris.size()) * 3;
  std::vector<int> from(m), next(m), prev(m);
  std::vector<bool> alive(m, true);
  std::unordered_map<std::int64_t, int> edge;
  edge.reserve(static_cast<std::size_t>(m));
  for (int t = 0; t < static_cast<int>(tris.size()); ++t)
    for (int k = 0; k < 3; ++k) {
      const int h = 3 * t + k;
      from[h] = tris[t][k];
      next[h] = 3 * t + (k + 1) % 3;
      prev[h] = 3 * t + (k + 2) % 3;
      edge[edgeKey(tris[t][k], tris[t][(k + 1) % 3])] = h;
    }
  std::vector<std::pair<int, int>> diagonals;  // (a→b, b→a), a < b
  for (int h = 0; h < m; ++h) {
    const int a = from[h], b = from[next[h]];
    if (a >= b) continue;
    auto twin = edge.find(edgeKey(b, a));
    if (twin != edge.end()) diagonals.push_back({h, twin->second});
  }
  std::sort(diagonals.begin(), diagonals.end(), [&](const auto& l, const auto& r) {
    return edgeKey(from[l.first], from[next[l.first]]) < edgeKey(from[r.first], from[next[r.first]]);
  });
  auto turnsLeft = [&](int a, int b, int c) { return cross(v[b] - v[a], v[c] - v[b]) >= 0; };
  for (auto [h, t] : diagonals) {
    // h runs a→b in one piece, t runs b→a in the other. Without them, a is
    // entered by h's predecessor and left by t's successor; b likewise.
    const int a = from[h], b = from[t];
    if (next[h] == t || next[t] == h) continue;  // a spike: nothing to join
    if (!turnsLeft(from[prev[h]], a, from[next[next[t]]]) || !turnsLeft(from[prev[t]], b, from[next[next[h]]]))
      continue;
    next[prev[h]] = next[t], prev[next[t]] = prev[h];
    next[prev[t]] = next[h], prev[next[h]] = prev[t];
    alive[h] = alive[t] = false;
  }
  std::vector<Piece> pieces;
  std::vector<bool> seen(m, false);
  for (int h = 0; h < m; ++h) {
    if (!alive[h] || seen[h]) continue;
    Piece piece;
    for (int e = h; !seen[e]; e = next[e]) {
      seen[e] = true;
      piece.push_back(from[e]);
    }
    pieces.push_back(std::move(piece));
  }
  return pieces;
}

}  // namespace

std::vector<GeomPoly> GeomPoly::simpleDecomposition() const {
  std::vector<Vec2> q = cleanVertices();
  Validity validity = GeomPoly(q).validity();
  if (validity == Validity::Degenerate) return {};
  if (validity != Validity::SelfIntersecting) return {GeomPoly(positive(std::move(q)))};
  return simpleRegions({GeomPoly(std::move(q))});
}

std::vector<GeomPoly> GeomPoly::simpleRegions(const std::vector<GeomPoly>& loops) {
  Originals originals;
  cl::Paths paths;
  for (const GeomPoly& loop : loops) {
    cl::Path path;
    for (Vec2 v : loop) {
      if (!(std::fabs(v.x) <= kMaxCoordinate && std::fabs(v.y) <= kMaxCoordinate)) return {};
      cl::IntPoint p = toInt(v);
      originals.emplace(p, v);
      path.push_back(p);
    }
    if (path.size() >= 3) paths.push_back(std::move(path));
  }
  cl::Clipper c;
  c.StrictlySimple(true);
  c.AddPaths(paths, cl::ptSubject, true);
  cl::PolyTree tree;
  if (!c.Execute(cl::ctUnion, tree, cl::pftNonZero, cl::pftNonZero)) return {};
  cl::Paths simple;
  bool ok = true;
  int budget = kMaxHoleSplits;
  collectOuters(tree, simple, ok, budget);
  if (!ok) return {};
  std::vector<GeomPoly> out;
  for (const cl::Path& p : simple) {
    GeomPoly piece(detail::clean(fromInt(p, originals)));
    std::vector<std::vector<Vec2>> loops;
    if (piece.validity() == Validity::SelfIntersecting)
      loops = splitPinches(piece.vertices());
    else
      loops = {piece.vertices()};
    for (std::vector<Vec2>& loop : loops) {
      GeomPoly simplePiece(positive(detail::clean(loop)));
      if (!simplePiece.isDegenerate()) out.push_back(std::move(simplePiece));
    }
  }
  return out;
}

namespace {

std::vector<GeomPoly> earClipAndMerge(std::vector<Vec2> q) {
  q = positive(std::move(q));
  std::vector<GeomPoly> out;
  for (const Piece& piece : mergeConvex(q, earClip(q))) {
    std::vector<Vec2> verts;
    for (int k : piece) verts.push_back(q[k]);
    GeomPoly p(std::move(verts));
    if (p.validity() == Validity::Valid) out.push_back(std::move(p));
  }
  return out;
}

}  // namespace

std::vector<GeomPoly> GeomPoly::convexDecomposition() const {
  std::vector<Vec2> q = cleanVertices();
  Validity validity = GeomPoly(q).validity();
  if (validity == Validity::Degenerate || validity == Validity::SelfIntersecting) return {};
  if (validity == Validity::Valid) return {GeomPoly(positive(std::move(q)))};
  return earClipAndMerge(std::move(q));
}

std::vector<GeomPoly> GeomPoly::convexPieces() const {
  std::vector<GeomPoly> out;
  for (const GeomPoly& simple : simpleDecomposition()) {
    std::vector<GeomPoly> pieces = simple.convexDecomposition();
    // A piece of Clipper's that still crosses itself by a rounding hair:
    // clip its ears all the same rather than lose it.
    if (pieces.empty() && simple.validity() == Validity::SelfIntersecting)
      pieces = earClipAndMerge(simple.vertices());
    for (GeomPoly& piece : pieces) out.push_back(std::move(piece));
  }
  return out;
}

}  // namespace platform::phys::geom
