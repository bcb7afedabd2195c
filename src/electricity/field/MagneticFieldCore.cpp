/*
 * Sums inverse-square pole contributions afresh on each query, over whatever entries were appended
 * since the last clear.
 */
#include "electricity/field/MagneticFieldCore.h"

#include <algorithm>

namespace electricity {

void MagneticFieldCore::appendOne(const std::string& uid, double magNum, double x, double y) {
  magArr_.push_back(ME{uid, magNum, Vector2DMath(x, y)});
}

Vector2DMath MagneticFieldCore::fieldOf(const ME& entry, double x, double y) {
  const double d = entry.v.dist_XY(x, y);
  if (d == 0) return Vector2DMath();
  // The cube makes up for the offset below not being normalised: at distance 10 and strength 1, s
  // is 1000 and the field is 10000, which is 1e6/10².
  const double s = CONST_k * entry.magNum / (d * d * d);
  return Vector2DMath((x - entry.v.x) * s, (y - entry.v.y) * s);
}

Vector2DMath MagneticFieldCore::getMagV(double x, double y, const std::vector<std::string>* exclude) const {
  Vector2DMath sum;
  for (const ME& e : magArr_) {
    if (exclude && std::find(exclude->begin(), exclude->end(), e.uid) != exclude->end()) continue;
    sum.add(fieldOf(e, x, y));
  }
  return sum;
}

}  // namespace electricity
