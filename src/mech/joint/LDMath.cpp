/*
 * Splits vectors along and across a direction, and mirrors them by reversing one part.
 */
#include "mech/joint/LDMath.h"

namespace mech {

using platform::phys::Vec2;

Vec2 LDMath::normal(Vec2 a) {
  const double len = a.length();
  return len == 0 ? Vec2{} : a / len;
}

double LDMath::dotProduct(Vec2 a, Vec2 b) { return a.dot(normal(b)); }

Vec2 LDMath::project(Vec2 a, Vec2 b) { return normal(b) * dotProduct(a, b); }

// For a (3, 4) and b (1, 0): (3, 0) less (0, 4) gives (3, -4).
Vec2 LDMath::bounce(Vec2 a, Vec2 b) { return project(a, b) - project(a, LeftNormal(b)); }

Vec2 LDMath::symmetric(Vec2 a, Vec2 n) { return bounce(a, LeftNormal(n)); }

}  // namespace mech
