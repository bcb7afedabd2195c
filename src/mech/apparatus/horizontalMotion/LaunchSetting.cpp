/*
 * Limits a stopper's x, sending NaN and both infinities to the top end, and points the speed down
 * the ramp.
 */
#include "mech/apparatus/horizontalMotion/LaunchSetting.h"

#include <algorithm>
#include <cmath>

namespace mech {

double LaunchSetting::clampX(double x) { return std::isfinite(x) ? std::clamp(x, kTopX, kBottomX) : kTopX; }

platform::phys::Vec2 LaunchSetting::velocity(double x) {
  return platform::phys::Vec2{std::cos(kTheta), std::sin(kTheta)} * speed(x);
}

}  // namespace mech
