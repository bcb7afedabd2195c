#pragma once
// Internal helpers of the geometry library on plain vertex lists (closed
// loops): signed area, orientation, crossings. Not part of its interface.

#include <cmath>
#include <vector>

#include "platform/phys/geom/Vec2.h"

namespace platform::phys::geom::detail {

// Two vertices closer than this are one vertex (px).
inline constexpr double kSamePoint = 1e-9;
// A corner whose turn has a sine below this is straight.
inline constexpr double kStraightSine = 1e-10;

inline double signedArea(const std::vector<Vec2>& p) {
  if (p.size() < 3) return 0;
  // Relative to the first vertex, so that far-off outlines keep their digits.
  double s = 0;
  for (std::size_t i = 1; i + 1 < p.size(); ++i) s += cross(p[i] - p[0], p[i + 1] - p[0]);
  return s / 2;
}

// Drops every corner b of the closed loop `q` for which `degenerate(a, b, c)`
// holds, a and c its neighbours, until none is left: a removal can make its
// neighbours degenerate in turn. One pass with a stack, and the seam between
// the last and first corners after it, so a long loop costs its length.
template <class Degenerate>
void dropCorners(std::vector<Vec2>& q, Degenerate degenerate) {
  std::vector<Vec2> out;
  out.reserve(q.size());
  for (Vec2 v : q) {
    out.push_back(v);
    while (out.size() >= 3 && degenerate(out[out.size() - 3], out[out.size() - 2], out.back())) {
      out[out.size() - 2] = out.back();
      out.pop_back();
    }
  }
  std::size_t head = 0;
  for (bool changed = true; changed && out.size() - head >= 3;) {
    changed = false;
    const std::size_t n = out.size();
    if (degenerate(out[n - 2], out[n - 1], out[head])) {
      out.pop_back();
      changed = true;
    } else if (degenerate(out[n - 1], out[head], out[head + 1])) {
      ++head;
      changed = true;
    }
  }
  q.assign(out.begin() + static_cast<std::ptrdiff_t>(head), out.end());
}

// Orientation of c against the line a→b: > 0 left (y-up), < 0 right, 0 on it.
inline double orient(Vec2 a, Vec2 b, Vec2 c) { return cross(b - a, c - a); }

inline bool onSegment(Vec2 a, Vec2 b, Vec2 p) {
  return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
         p.y <= std::max(a.y, b.y);
}

// Closed segments a-b and c-d share at least one point.
inline bool segmentsTouch(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  double o1 = orient(a, b, c), o2 = orient(a, b, d), o3 = orient(c, d, a), o4 = orient(c, d, b);
  if (((o1 > 0 && o2 < 0) || (o1 < 0 && o2 > 0)) && ((o3 > 0 && o4 < 0) || (o3 < 0 && o4 > 0))) return true;
  return (o1 == 0 && onSegment(a, b, c)) || (o2 == 0 && onSegment(a, b, d)) ||
         (o3 == 0 && onSegment(c, d, a)) || (o4 == 0 && onSegment(c, d, b));
}

// True when two edges of the loop that are not neighbours touch, or two
// neighbours overlap (the loop must have no repeated consecutive vertex).
bool hasCrossing(const std::vector<Vec2>& p);

// Removes near-duplicate vertices and straight or back-tracking corners,
// repeatedly, until none is left.
std::vector<Vec2> clean(const std::vector<Vec2>& p);

}  // namespace platform::phys::geom::detail
