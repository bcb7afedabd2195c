#pragma once
// Point: a position or vector in some display object's space (stage units).

namespace platform::display {

struct Point {
  double x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

}  // namespace platform::display
