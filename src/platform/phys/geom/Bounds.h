#pragma once
// Bounds: an axis-aligned box of the bench's plane, in px (y grows downward).

#include <algorithm>
#include <limits>

#include "platform/phys/geom/Vec2.h"

namespace platform::phys::geom {

struct Bounds {
  double minX = std::numeric_limits<double>::infinity();
  double minY = std::numeric_limits<double>::infinity();
  double maxX = -std::numeric_limits<double>::infinity();
  double maxY = -std::numeric_limits<double>::infinity();

  constexpr Bounds() = default;
  constexpr Bounds(double x0, double y0, double x1, double y1) : minX(x0), minY(y0), maxX(x1), maxY(y1) {}

  // True until a point has been added.
  bool empty() const { return minX > maxX || minY > maxY; }
  double width() const { return empty() ? 0 : maxX - minX; }
  double height() const { return empty() ? 0 : maxY - minY; }
  Vec2 centre() const { return {(minX + maxX) / 2, (minY + maxY) / 2}; }
  void add(Vec2 p) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
};

}  // namespace platform::phys::geom
