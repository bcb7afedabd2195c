#pragma once
// Rectangle: an axis-aligned box, x and y its top-left corner, in some
// display object's space. Contains its left and top edges, not its right
// and bottom ones.

#include <algorithm>

#include "platform/display/Point.h"

namespace platform::display {

struct Rectangle {
  double x = 0, y = 0, width = 0, height = 0;

  double left() const { return x; }
  double top() const { return y; }
  double right() const { return x + width; }
  double bottom() const { return y + height; }
  bool isEmpty() const { return width <= 0 || height <= 0; }
  bool contains(double px, double py) const {
    return px >= x && py >= y && px < x + width && py < y + height;
  }
  bool contains(const Point& p) const { return contains(p.x, p.y); }
  // True when the two share an area larger than zero.
  bool intersects(const Rectangle& o) const {
    return std::min(right(), o.right()) > std::max(x, o.x) &&
           std::min(bottom(), o.bottom()) > std::max(y, o.y);
  }
  Rectangle intersection(const Rectangle& o) const {
    double l = std::max(x, o.x), t = std::max(y, o.y);
    double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
    if (r <= l || b <= t) return {l, t, 0, 0};
    return {l, t, r - l, b - t};
  }
  // The smallest box holding both.
  Rectangle united(const Rectangle& o) const {
    double l = std::min(x, o.x), t = std::min(y, o.y);
    return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
  }
  bool operator==(const Rectangle&) const = default;
};

}  // namespace platform::display
