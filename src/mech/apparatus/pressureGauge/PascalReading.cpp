/*
 * Keeps offset, frame and density within their ranges, so that the gauge can pass in raw drags and
 * record values.
 */
#include "mech/apparatus/pressureGauge/PascalReading.h"

#include <algorithm>
#include <cmath>

namespace mech {

double PascalReading::clampOffset(double wanted, double current) {
  if (!std::isfinite(wanted)) return current;
  return std::clamp(wanted, kTopOffset, kLowOffset);
}

int PascalReading::clampFrame(int frame) { return std::clamp(frame, 0, kFrames - 1); }

int PascalReading::turned(int frame, double dy) {
  if (!turns(dy)) return clampFrame(frame);
  // One frame at most, however long the drag: from frame 8, dy −12 gives 7 and dy 25 gives 9.
  return clampFrame(frame + (dy < 0 ? -1 : 1));
}

double PascalReading::clampDensity(double density) {
  if (!std::isfinite(density)) return kWaterDensity;
  return std::clamp(density, kMinDensity, kMaxDensity);
}

}  // namespace mech
