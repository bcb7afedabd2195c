#pragma once
// LaunchSetting: the geometry of the horizontal-motion launcher's two equal
// ramps and their coupled stoppers, and the speed a launch gives: the
// stoppers slide along the ramps between x -604 (top, full speed 1000
// units/s along the ramp) and -444 (no push), in the launcher's own units.

#include "platform/phys/Vec2.h"

namespace mech {

struct LaunchSetting {
  // The ramps' angle below the level (rad): π/4 - 0.13.
  static constexpr double kTheta = 0.6553981633974483;
  static constexpr double kTanTheta = 0.7687574011704381;
  static constexpr double kTopX = -604, kBottomX = -444;
  static constexpr double kFullSpeed = 1000;

  // x kept between the stoppers' ends.
  static double clampX(double x);
  // How far the stoppers sit below their top place at x.
  static double drop(double x) { return kTanTheta * (clampX(x) - kTopX); }
  // Speed (units/s) both balls get along the ramp with the stoppers at x.
  static double speed(double x) { return kFullSpeed * (kBottomX - clampX(x)) / (kBottomX - kTopX); }
  // The same as a velocity, down the ramp.
  static platform::phys::Vec2 velocity(double x);
};

}  // namespace mech
