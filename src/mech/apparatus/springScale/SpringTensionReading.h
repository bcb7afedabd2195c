#pragma once
// SpringTensionReading: what the spring scale reads for its pointer's travel:
// the force (N, two decimals), gravity in tenths of m/s², the text shown
// ("0.98N", "100.00g") and whether the pull has reached the range. Pure: no
// display and no body; the scale gathers the inputs, calls read() and draws.

#include <cmath>
#include <string>

#include "mech/model/MechConst.h"

namespace mech {

struct SpringTensionReading {
  // Pointer picture height (px); the reading's zero lies h / 2 + 1 below travel 0.
  static constexpr double kPointerHeight = 5;
  // Travel (px) of a pull equal to the range, nominally; the reading uses
  // the spring's own (fullTravel), which comes within 0.3 % of it.
  static constexpr double kFullTravel = 196;
  // Standard gravity in tenths of m/s² (98): grams are shown only there.
  static constexpr double kStandardG = MechConst::EARTH_GRAVITY * 10;
  // A theoretical force is shown while the reading moves less than this (N) a frame.
  static constexpr double kSteadyStep = 0.018;

  struct Inputs {
    double travel = 0;                             // pointer travel t (px) from the zero mark
    double pointerOffset = 0;                      // pointer picture offset p (px): the zero error
    double range = 5;                              // R (N): 5, 10 or 20
    double fullTravel = kFullTravel;               // travel (px) of a steady pull of R
    double gravityY = MechConst::DEFAULT_GRAVITY;  // the world's gravity (units/s²)
    bool grams = false;                            // grams asked for
    double nearForce = -1;                         // theoretical force (N); negative: none
    double lastForce = 0;                          // force of the last frame with a theoretical force (N)
  };
  struct Outputs {
    double force = 0;        // R × (t + p − h / 2 − 1) / full travel, rounded to 0.01 N
    double shown = 0;        // newtons shown: the force, or the theoretical force while steady
    double g = kStandardG;   // gravity in tenths of m/s², rounded
    bool grams = false;      // shown in grams: asked for, at standard gravity
    bool atZero = true;      // the shown newtons round to 0.00
    bool overRange = false;  // force ≥ R
    std::string text;        // "1.47N", or the force in grams at 9.8 m/s² ("150.00g")
  };

  static Outputs read(const Inputs& in);
  // The spring's stiffness (g/s²): the soft joint of `frequency` Hz acts as
  // a spring of its effective mass (housing and pointer, g) × (2π·f)².
  static double stiffness(double frequency, double housingMass, double pointerMass) {
    if (!(housingMass > 0) || !(pointerMass > 0)) return 0;
    const double omega = 2 * M_PI * frequency;
    return omega * omega / (1 / housingMass + 1 / pointerMass);
  }
  // The travel (px) of a steady pull of R newtons on that spring: R N are
  // R × 1000 × 204.08 g·px/s².
  static double fullTravel(double range, double stiffness) {
    return stiffness > 0 ? range * 1000 * MechConst::QX_WORLD_GRAVITY_PER_N / stiffness : kFullTravel;
  }
  // The pointer offset p that makes travel t read zero.
  static constexpr double zeroingOffset(double travel) { return kPointerHeight / 2 + 1 - travel; }
};

}  // namespace mech
