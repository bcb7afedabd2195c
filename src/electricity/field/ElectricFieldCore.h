#pragma once
// ElectricFieldCore: a set of point charges with the induced-value and field
// formulas of the electric field core. Distances in stage px.

#include <string>
#include <vector>

#include "electricity/utils/Vector2DMath.h"

namespace electricity {

class ElectricFieldCore {
 public:
  // One point charge: its uid, charge, position and induced value.
  struct VE {
    std::string uid;
    double elecNum = 0;
    Vector2DMath v;
    double ganNum = 0;
  };

  static constexpr double CONST_k = 9e9;
  // Induction reaches this far; the field twice as far (that distance still
  // counts).
  static constexpr double GAN_VALID_MAXDIS = 200;
  // Closer than this, induction is whole.
  static constexpr double GAN_VALID_MINDIS = 40;

  void appendOne(const std::string& uid, double elecNum, double x, double y);
  void clear() { elecArr_.clear(); }
  // Each entry's ganNum: the sum over the other entries of |charge| times
  // the induced weight of their distance.
  void caculate();
  // The field at (x, y) of every entry whose uid is not in `exclude`.
  Vector2DMath getElecV(double x, double y, const std::vector<std::string>* exclude = nullptr) const;
  const std::vector<VE>& elecArr() const { return elecArr_; }

  // 1 up to 40 px, 40/d below 200 px, 0 from 200 px on.
  static double inducedWeight(double d);
  // One charge's field at (x, y): k·q/d² along the line from the charge,
  // outwards for q ≥ 0; none on the charge itself or beyond 400 px.
  static Vector2DMath fieldOf(const VE& entry, double x, double y);

  std::vector<VE> elecArr_;
};

}  // namespace electricity
