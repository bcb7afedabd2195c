/*
 * Counts one run frame by frame: press() starts it, and step() ends it on distance or at the right
 * limit.
 */
#include "mech/apparatus/motionComposition/MotionSlide.h"

namespace mech {

bool MotionSlide::press() {
  if (moving_) return false;
  moving_ = true;
  return true;
}

MotionSlide::Step MotionSlide::step(double x) {
  Step s;
  s.x = x + kSpeed;
  if (s.x >= kRightLimit) {
    s.x = kRightLimit;
    distance_ = 0;
    moving_ = false;
    return s;
  }
  // Tested before the distance grows, so a full run takes six ghosts, at 0, 100 … 500.
  s.snapshot = distance_ % kSnapshotEvery == 0;
  distance_ += kSpeed;
  if (distance_ >= kRunLength) {
    distance_ = 0;
    moving_ = false;
  }
  return s;
}

}  // namespace mech
