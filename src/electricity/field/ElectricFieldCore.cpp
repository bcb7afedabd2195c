/*
 * Holds point charges in a flat list and sums their effects pair by pair: caculate fills the
 * induced values, while getElecV reads only charge and position and so needs no caculate first.
 */
#include "electricity/field/ElectricFieldCore.h"

#include <algorithm>
#include <cmath>

namespace electricity {

void ElectricFieldCore::appendOne(const std::string& uid, double elecNum, double x, double y) {
  elecArr_.push_back(VE{uid, elecNum, Vector2DMath(x, y), 0});
}

double ElectricFieldCore::inducedWeight(double d) {
  if (d <= GAN_VALID_MINDIS) return 1;
  if (d < GAN_VALID_MAXDIS) return GAN_VALID_MINDIS / d;
  return 0;
}

// Adds onto ganNum, so a second run without clear and fresh entries would double it. Charges 2 and
// -3 at 80 px have weight 0.5: the first gains 1.5, the second 1.
void ElectricFieldCore::caculate() {
  for (std::size_t i = 0; i < elecArr_.size(); ++i)
    for (std::size_t j = i + 1; j < elecArr_.size(); ++j) {
      const double w = inducedWeight(elecArr_[i].v.dist(elecArr_[j].v));
      elecArr_[i].ganNum += std::abs(elecArr_[j].elecNum) * w;
      elecArr_[j].ganNum += std::abs(elecArr_[i].elecNum) * w;
    }
}

Vector2DMath ElectricFieldCore::fieldOf(const VE& entry, double x, double y) {
  const double d = entry.v.dist_XY(x, y);
  // Zero distance would divide by zero below.
  if (d == 0 || d > 2 * GAN_VALID_MAXDIS) return Vector2DMath();
  // k·q/d² along the unit vector (P − v)/d; a negative q turns it inwards.
  const double s = CONST_k * entry.elecNum / (d * d * d);
  return Vector2DMath((x - entry.v.x) * s, (y - entry.v.y) * s);
}

Vector2DMath ElectricFieldCore::getElecV(double x, double y, const std::vector<std::string>* exclude) const {
  Vector2DMath sum;
  for (const VE& e : elecArr_) {
    if (exclude && std::find(exclude->begin(), exclude->end(), e.uid) != exclude->end()) continue;
    sum.add(fieldOf(e, x, y));
  }
  return sum;
}

}  // namespace electricity
