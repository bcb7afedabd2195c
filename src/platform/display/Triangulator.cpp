#include "platform/display/Triangulator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "clipper.hpp"

namespace platform::display {

namespace {

// Clipper works in integers: outlines are scaled by this much, which keeps
// 1/1024 of a unit and still leaves room for coordinates in the millions.
constexpr double kClipperScale = 1024.0;

double cross(const Point& o, const Point& a, const Point& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

double signedArea(const std::vector<Point>& p) {
  double s = 0;
  for (std::size_t i = 0, n = p.size(); i < n; ++i) {
    const Point& a = p[i];
    const Point& b = p[(i + 1) % n];
    s += a.x * b.y - b.x * a.y;
  }
  return s / 2;
}

// Inside or on the edge of triangle abc (any winding).
bool inTriangle(const Point& p, const Point& a, const Point& b, const Point& c) {
  double d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
  bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
  return !(neg && pos);
}

// Ear clipping of a polygon of positive area; `base` is where its points start in the output.
void earClip(const std::vector<Point>& p, std::uint32_t base, std::vector<std::uint32_t>& out) {
  int n = int(p.size());
  if (n < 3) return;
  std::vector<int> prev(n), next(n);
  for (int i = 0; i < n; ++i) {
    prev[i] = (i + n - 1) % n;
    next[i] = (i + 1) % n;
  }
  auto reflex = [&](int i) { return cross(p[prev[i]], p[i], p[next[i]]) <= 0; };
  int remaining = n, i = 0, sinceEar = 0;
  while (remaining > 3) {
    int a = prev[i], c = next[i];
    bool ear = !reflex(i);
    if (ear) {
      for (int j = next[c]; j != a; j = next[j]) {
        const Point& q = p[j];
        if (q == p[a] || q == p[i] || q == p[c]) continue;
        if (reflex(j) && inTriangle(q, p[a], p[i], p[c])) {
          ear = false;
          break;
        }
      }
    }
    // After a whole round without an ear the rest is degenerate (points on
    // a line, rounding): cut the vertex anyway so that the loop ends.
    if (ear || sinceEar > remaining) {
      if (cross(p[a], p[i], p[c]) != 0) {
        out.push_back(base + std::uint32_t(a));
        out.push_back(base + std::uint32_t(i));
        out.push_back(base + std::uint32_t(c));
      }
      next[a] = c;
      prev[c] = a;
      --remaining;
      sinceEar = 0;
      i = c;
    } else {
      ++sinceEar;
      i = next[i];
    }
  }
  int a = prev[i], c = next[i];
  if (cross(p[a], p[i], p[c]) != 0) {
    out.push_back(base + std::uint32_t(a));
    out.push_back(base + std::uint32_t(i));
    out.push_back(base + std::uint32_t(c));
  }
}

// Joins a hole into the outline by a bridge from the hole's right-most
// point to a point of the outline it can see.
void bridge(std::vector<Point>& outer, const std::vector<Point>& hole) {
  std::size_t m = 0;
  for (std::size_t i = 1; i < hole.size(); ++i)
    if (hole[i].x > hole[m].x) m = i;
  const Point M = hole[m];
  double bestX = std::numeric_limits<double>::infinity();
  std::size_t edge = outer.size();
  for (std::size_t i = 0, n = outer.size(); i < n; ++i) {
    const Point& a = outer[i];
    const Point& b = outer[(i + 1) % n];
    if (a.y == b.y || (a.y > M.y && b.y > M.y) || (a.y < M.y && b.y < M.y)) continue;
    double x = a.x + (M.y - a.y) * (b.x - a.x) / (b.y - a.y);
    if (x >= M.x && x < bestX) {
      bestX = x;
      edge = i;
    }
  }
  if (edge == outer.size()) return;
  std::size_t n = outer.size();
  std::size_t p = outer[edge].x > outer[(edge + 1) % n].x ? edge : (edge + 1) % n;
  const Point I{bestX, M.y};
  if (!(I == outer[p])) {
    // A reflex point of the outline inside the triangle M, I, P would hide
    // P: take the one closest in angle to the ray instead.
    double bestCos = -2, bestDist = 0;
    for (std::size_t j = 0; j < n; ++j) {
      const Point& q = outer[j];
      if (j == p || cross(outer[(j + n - 1) % n], q, outer[(j + 1) % n]) > 0) continue;
      if (!inTriangle(q, M, I, outer[p])) continue;
      double dx = q.x - M.x, dy = q.y - M.y, d = std::hypot(dx, dy);
      if (d == 0) continue;
      double c = dx / d;
      if (c > bestCos || (c == bestCos && d < bestDist)) {
        bestCos = c;
        bestDist = d;
        p = j;
      }
    }
  }
  std::vector<Point> joined;
  joined.reserve(n + hole.size() + 2);
  joined.insert(joined.end(), outer.begin(), outer.begin() + std::ptrdiff_t(p) + 1);
  for (std::size_t k = 0; k <= hole.size(); ++k) joined.push_back(hole[(m + k) % hole.size()]);
  joined.insert(joined.end(), outer.begin() + std::ptrdiff_t(p), outer.end());
  outer = std::move(joined);
}

std::vector<Point> fromPath(const ClipperLib::Path& path) {
  std::vector<Point> out;
  out.reserve(path.size());
  for (auto& q : path) out.push_back({double(q.X) / kClipperScale, double(q.Y) / kClipperScale});
  return out;
}

void walk(const ClipperLib::PolyNode& node, std::vector<Point>& points, std::vector<std::uint32_t>& tris) {
  for (const ClipperLib::PolyNode* outer : node.Childs) {
    std::vector<std::vector<Point>> holes;
    for (const ClipperLib::PolyNode* hole : outer->Childs) {
      holes.push_back(fromPath(hole->Contour));
      walk(*hole, points, tris);  // islands inside the hole
    }
    Triangulator::polygonWithHoles(fromPath(outer->Contour), std::move(holes), points, tris);
  }
}

}  // namespace

bool Triangulator::isConvex(const std::vector<Point>& p) {
  std::size_t n = p.size();
  if (n < 3) return false;
  int sign = 0;
  double turning = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Point& a = p[i];
    const Point& b = p[(i + 1) % n];
    const Point& c = p[(i + 2) % n];
    double z = cross(a, b, c);
    if (z != 0) {
      int s = z > 0 ? 1 : -1;
      if (sign != 0 && s != sign) return false;
      sign = s;
    }
    double t = std::atan2(c.y - b.y, c.x - b.x) - std::atan2(b.y - a.y, b.x - a.x);
    while (t > std::numbers::pi) t -= 2 * std::numbers::pi;
    while (t < -std::numbers::pi) t += 2 * std::numbers::pi;
    turning += t;
  }
  // A star turns the same way at every corner but winds more than once.
  return sign != 0 && std::abs(std::abs(turning) - 2 * std::numbers::pi) < 1e-6;
}

void Triangulator::polygonWithHoles(std::vector<Point> outer, std::vector<std::vector<Point>> holes,
                                    std::vector<Point>& points, std::vector<std::uint32_t>& triangles) {
  if (outer.size() < 3) return;
  if (signedArea(outer) < 0) std::reverse(outer.begin(), outer.end());
  for (auto& h : holes)
    if (signedArea(h) > 0) std::reverse(h.begin(), h.end());
  std::erase_if(holes, [](const std::vector<Point>& h) { return h.size() < 3; });
  // Right-most holes first, so that every bridge crosses only the outline.
  std::sort(holes.begin(), holes.end(), [](const auto& a, const auto& b) {
    auto mx = [](const std::vector<Point>& h) {
      double m = h[0].x;
      for (auto& q : h) m = std::max(m, q.x);
      return m;
    };
    return mx(a) > mx(b);
  });
  for (auto& h : holes) bridge(outer, h);
  auto base = std::uint32_t(points.size());
  points.insert(points.end(), outer.begin(), outer.end());
  earClip(outer, base, triangles);
}

void Triangulator::fill(const std::vector<std::vector<Point>>& outlines, std::vector<Point>& points,
                        std::vector<std::uint32_t>& triangles) {
  if (outlines.size() == 1 && isConvex(outlines[0])) {
    auto base = std::uint32_t(points.size());
    points.insert(points.end(), outlines[0].begin(), outlines[0].end());
    for (std::uint32_t i = 1; i + 1 < outlines[0].size(); ++i) {
      triangles.push_back(base);
      triangles.push_back(base + i);
      triangles.push_back(base + i + 1);
    }
    return;
  }
  ClipperLib::Paths paths;
  for (auto& o : outlines) {
    if (o.size() < 3) continue;
    ClipperLib::Path path;
    path.reserve(o.size());
    for (auto& q : o)
      path.push_back({ClipperLib::cInt(std::llround(q.x * kClipperScale)),
                      ClipperLib::cInt(std::llround(q.y * kClipperScale))});
    paths.push_back(std::move(path));
  }
  if (paths.empty()) return;
  ClipperLib::Clipper clipper;
  clipper.StrictlySimple(true);
  clipper.AddPaths(paths, ClipperLib::ptSubject, true);
  ClipperLib::PolyTree tree;
  clipper.Execute(ClipperLib::ctUnion, tree, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
  walk(tree, points, triangles);
}

}  // namespace platform::display
