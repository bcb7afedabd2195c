#pragma once
// Matrix: a 2D affine transform. A point (x, y) maps to
// (a·x + c·y + tx, b·x + d·y + ty). Angles in radians, clockwise on screen
// (y grows downward).

#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"

namespace platform::display {

struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Matrix identity() { return {}; }
  // Applies this transform, then `then`.
  Matrix concat(const Matrix& then) const;
  Matrix inverted() const;
  Point transform(double x, double y) const { return {a * x + c * y + tx, b * x + d * y + ty}; }
  Point transform(const Point& p) const { return transform(p.x, p.y); }
  // The axis-aligned box around the transformed rectangle.
  Rectangle transformBounds(const Rectangle& r) const;

  void translate(double dx, double dy) {
    tx += dx;
    ty += dy;
  }
  void scale(double sx, double sy);
  void rotate(double angle);

  bool operator==(const Matrix&) const = default;
};

}  // namespace platform::display
