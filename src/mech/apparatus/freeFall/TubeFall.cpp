/*
 * Moves three objects between the ends of a tube: start lines them up at the upper end with speed
 * 0, and each step raises speed before position.
 */
#include "mech/apparatus/freeFall/TubeFall.h"

namespace mech {

void TubeFall::start(bool upright) {
  direction = upright ? 1 : -1;
  const double from = upright ? kTopY : kBottomY;
  y.fill(from);
  speed.fill(0);
  stopped.fill(false);
}

bool TubeFall::step() {
  if (evacuated) {
    speed[kHan] += kAccel[kHan];
    for (int i = 0; i < 3; ++i)
      if (!stopped[i]) y[i] += speed[kHan] * direction;
  } else {
    for (int i = 0; i < 3; ++i) {
      speed[i] += kAccel[i];
      if (!stopped[i]) y[i] += speed[i] * direction;
    }
  }
  // The comparisons are strict, so an object lying exactly at an end is not yet stopped.
  for (int i = 0; i < 3; ++i) {
    if (stopped[i]) continue;
    if (y[i] < kTopY) {
      y[i] = kTopY;
      stopped[i] = true;
    } else if (y[i] > kBottomY) {
      y[i] = kBottomY;
      stopped[i] = true;
    }
  }
  return moving();
}

}  // namespace mech
