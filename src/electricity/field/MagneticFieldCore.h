#pragma once
// MagneticFieldCore: a set of point poles with the field formula of the
// magnetic field core. Distances in stage px; no far cut.

#include <string>
#include <vector>

#include "electricity/utils/Vector2DMath.h"

namespace electricity {

class MagneticFieldCore {
 public:
  struct ME {
    std::string uid;
    double magNum = 0;
    Vector2DMath v;
  };

  static constexpr double CONST_k = 1e6;

  void appendOne(const std::string& uid, double magNum, double x, double y);
  void clear() { magArr_.clear(); }
  // The field at (x, y) of every entry whose uid is not in `exclude`.
  Vector2DMath getMagV(double x, double y, const std::vector<std::string>* exclude = nullptr) const;
  const std::vector<ME>& magArr() const { return magArr_; }

  // One pole's field at (x, y): k·m/d² along the line from the pole,
  // outwards for m ≥ 0; none on the pole itself.
  static Vector2DMath fieldOf(const ME& entry, double x, double y);

  std::vector<ME> magArr_;
};

}  // namespace electricity
