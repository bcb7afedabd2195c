/*
 * Turns a distance in pixels into the reading a vernier can show, and checks whether a stored
 * reading still suits a vernier and an opening.
 */
#include "mech/apparatus/vernierCaliper/VernierReading.h"

#include <cmath>
#include <cstdio>

#include "mech/util/MathUtil.h"

namespace mech {

// Example at precision 2: 37.1 px is 12.3667 mm, rounded to 12.37, so n is 1237; the odd 7 drops
// to 6 and the text is "12.36". At precision 1 the 7 drops to 5: "12.35".
VernierReading::Result VernierReading::read(double d, int precision) {
  const int places = decimals(precision);
  double length = MathUtil::roundingFloat(d / MechConst::SCALE_SPACE, unsigned(places));
  if (!(length > 0)) length = 0;  // also a length that is not finite
  if (length > kMaxMm) length = kMaxMm;
  // Whole hundredths: the tenths stay, the hundredths digit snaps to the vernier.
  const long n = std::lround(length * 100);
  const long tenths = n - n % 10;
  long h = n % 10;
  const int type = typeOf(precision);
  if (type == 2) h = h < 5 ? 0 : 5;
  if (type == 3 && h % 2 == 1) h -= 1;
  if (type == 1) h = 0;
  return of(tenths + h, precision);
}

VernierReading::Result VernierReading::of(long hundredths, int precision) {
  Result r;
  r.type = typeOf(precision);
  r.hundredths = hundredths;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*f", decimals(precision), double(hundredths) / 100);
  r.text = buf;
  return r;
}

bool VernierReading::fits(double hundredths, int precision, double d) {
  static constexpr int kStep[3] = {10, 5, 2};
  // Runs before the cast to long, which has no meaning for NaN or infinity.
  if (!std::isfinite(hundredths) || hundredths < 0 || hundredths != std::floor(hundredths)) return false;
  // 1236 passes in steps of 2 but not in steps of 5.
  if (long(hundredths) % kStep[clampPrecision(precision)] != 0) return false;
  return std::abs(hundredths / 100 - d / MechConst::SCALE_SPACE) <= 0.5;
}

}  // namespace mech
