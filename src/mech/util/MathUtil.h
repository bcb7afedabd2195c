#pragma once
// MathUtil: the rounding of displayed values.

namespace mech {

class MathUtil {
 public:
  // With 0 digits the nearest whole number, halves towards positive infinity
  // (2.5 → 3, -2.5 → -2); otherwise M::getNumJie(value, digits).
  static double roundingFloat(double value, unsigned digits);
};

}  // namespace mech
