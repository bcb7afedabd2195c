/*
 * Steps a count within its limits, corrects it when the spindle is held back, and turns it into
 * text and scale positions.
 */
#include "mech/apparatus/micrometer/MicrometerScrew.h"

#include <cmath>
#include <cstdio>

namespace mech {

bool MicrometerScrew::thimble(bool open) {
  if (locked) return false;
  if (open) {
    // A count of exactly 8000 may still step, so the thimble reaches 8012, the ceiling in
    // `clampCount`; the ratchet stops at 8000.
    if (count > kOpenLimit) return false;
    count += kThimbleStep;
  } else {
    if (count - kThimbleStep < 0) return false;
    count -= kThimbleStep;
  }
  return true;
}

bool MicrometerScrew::ratchet(bool open) {
  if (locked) return false;
  if (open) {
    if (!(count < kOpenLimit)) return false;
    count += 1;
  } else {
    if (count - 1 < 0) return false;
    count -= 1;
  }
  return true;
}

bool MicrometerScrew::follow(double spindleOffset) {
  // The spindle stands where its target is less one thimble step's travel at
  // most (the soft weld trails it); beyond that a body holds it.
  const double lag = kThimbleStep * kPxPerUnit;
  if (offset() - spindleOffset + lag >= -kStopTolerance) return true;
  // At count 100 the target is 0.6 px and the lag 0.072 px. A spindle held at 0.7 px exceeds that,
  // so the count becomes 0.628 / 0.006, about 104.67.
  count = clampCount((spindleOffset - lag) / kPxPerUnit);
  return false;
}

double MicrometerScrew::shownUnits(bool touching, double spindleOffset, double overlap) const {
  if (!touching) return count;
  return clampCount(std::round((spindleOffset + overlap) / kPxPerUnit));
}

std::string MicrometerScrew::text(double units) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.3f mm", clampCount(units) / kUnitsPerMm);
  return buf;
}

double MicrometerScrew::thimbleShift(double p) { return -std::fmod(p, kUnitsPerTurn); }

int MicrometerScrew::divisionOnIndex(double p) {
  // Five units make a division, so 255 gives 51 and wraps to 1. The small addend keeps rounding
  // error from dropping a division.
  return int(std::fmod(std::floor(p / 5 + 1e-9), 50));
}

double MicrometerScrew::clampCount(double p) {
  if (!std::isfinite(p) || p < 0) return 0;
  return p > kOpenLimit + kThimbleStep ? kOpenLimit + kThimbleStep : p;
}

}  // namespace mech
