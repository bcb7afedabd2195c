#include "mech/view/vernier/VernierReading.h"

#include <cmath>
#include <cstdio>

#include "mech/util/MathUtil.h"

namespace mech {

VernierReading::Result VernierReading::read(double d, int precision) {
  Result r;
  r.type = typeOf(precision);
  const int places = decimals(precision);
  double length = MathUtil::roundingFloat(d / MechConst::SCALE_SPACE, unsigned(places));
  if (!(length > 0)) length = 0;  // also a length that is not finite
  if (length > kMaxMm) length = kMaxMm;
  // Whole hundredths: the tenths stay, the hundredths digit snaps to the vernier.
  const long n = std::lround(length * 100);
  const long tenths = n - n % 10;
  long h = n % 10;
  if (r.type == 2) h = h < 5 ? 0 : 5;
  if (r.type == 3 && h % 2 == 1) h -= 1;
  if (r.type == 1) h = 0;
  r.hundredths = tenths + h;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*f", places, double(r.hundredths) / 100);
  r.text = buf;
  return r;
}

}  // namespace mech
