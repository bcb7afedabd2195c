#pragma once
// BandLaunch: the band model of the rubber-band launcher board. Every band
// is one rubber-band constraint whose frequency falls a little with the
// number of bands joined together, f(n) = 4 - 0.05 √n; a band pulls with
// RUBBER_FORCE_SCALE × f impulse (g·px/s) per px of stretch and world step,
// so n bands are a spring of stiffness n × RUBBER_FORCE_SCALE × f × 60 g/s².
// Let go from rest with a stretch x, a cart of mass m leaves the post at
// v = x √(k / m) (px/s) when nothing else does work on it, so launch speeds
// go as v(n) / v(1) = √(n f(n) / f(1)).

#include <algorithm>
#include <cmath>

#include "mech/joint/QXRubberJoint.h"

namespace mech {

struct BandLaunch {
  static constexpr int kMinBands = 1, kMaxBands = 40;
  static constexpr double kStepsPerSecond = 60;

  // The frequency every band constraint gets when n are made together.
  static double frequency(int n) { return 4 - 0.05 * std::sqrt(double(std::max(n, 0))); }
  // A count kept within 1..40.
  static int clampCount(int n) { return std::clamp(n, kMinBands, kMaxBands); }
  // Stiffness (g/s²) of n bands pulling together.
  static double stiffness(int n) {
    return n * QXRubberJoint::RUBBER_FORCE_SCALE * frequency(n) * kStepsPerSecond;
  }
  // Launch speed (px/s) of mass m (g) let go with stretch x (px).
  static double launchSpeed(int n, double stretch, double mass) {
    if (!(mass > 0) || !(stretch > 0)) return 0;
    return stretch * std::sqrt(stiffness(n) / mass);
  }
  // v(n) / v(1).
  static double speedRatio(int n) { return std::sqrt(n * frequency(n) / frequency(1)); }
};

}  // namespace mech
