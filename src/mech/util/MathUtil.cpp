/*
 * Rounds by floor after adding a half, handing nonzero digit counts to M::getNumJie.
 */
#include "mech/util/MathUtil.h"

#include <cmath>

#include "mech/util/M.h"

namespace mech {

double MathUtil::roundingFloat(double value, unsigned digits) {
  if (digits == 0) return std::floor(value + 0.5);
  return M::getNumJie(value, int(digits));
}

}  // namespace mech
