/*
 * Point distances all go through distSquared_XY, so the squared form can be compared without the
 * cost of a root; length() measures from the origin.
 */
#include "electricity/utils/Vector2DMath.h"

#include <cmath>

namespace electricity {

double Vector2DMath::dist(const Vector2DMath& v) const { return dist_XY(v.x, v.y); }

double Vector2DMath::dist_XY(double px, double py) const { return std::sqrt(distSquared_XY(px, py)); }

double Vector2DMath::distSquared_XY(double px, double py) const {
  const double dx = x - px;
  const double dy = y - py;
  return dx * dx + dy * dy;
}

double Vector2DMath::length() const { return std::sqrt(x * x + y * y); }

}  // namespace electricity
