#pragma once
// Vector2DMath: a two-dimensional vector of reals (px in the field cores)
// with in-place addition and distance queries. Callers read and write x and y
// directly.

namespace electricity {

class Vector2DMath {
 public:
  explicit Vector2DMath(double x = 0, double y = 0) : x(x), y(y) {}

  // Adds v to this vector in place (the field sums accumulate so).
  void add(const Vector2DMath& v) {
    x += v.x;
    y += v.y;
  }
  // Distance to v; exactly 0 to itself.
  double dist(const Vector2DMath& v) const;
  // Distance to (px, py).
  double dist_XY(double px, double py) const;
  // Squared distance to (px, py), no root taken.
  double distSquared_XY(double px, double py) const;
  // √(x² + y²).
  double length() const;

  double x = 0;
  double y = 0;
};

}  // namespace electricity
