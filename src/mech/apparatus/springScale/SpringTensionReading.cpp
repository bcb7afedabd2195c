#include "mech/apparatus/springScale/SpringTensionReading.h"

#include <cmath>
#include <cstdio>

#include "mech/util/MathUtil.h"

namespace mech {

namespace {

// Two decimals; a negative zero shows as "0.00".
std::string twoDecimals(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  std::string s = buf;
  return s == "-0.00" ? "0.00" : s;
}

// Grams that weigh `newtons` at standard gravity.
double grams(double newtons) { return newtons / MechConst::EARTH_GRAVITY * 1000; }

}  // namespace

SpringTensionReading::Outputs SpringTensionReading::read(const Inputs& in) {
  Outputs out;
  out.force = MathUtil::roundingFloat(
      in.range * (in.travel + in.pointerOffset - kPointerHeight / 2 - 1) / in.fullTravel, 2);
  out.overRange = out.force >= in.range;
  out.g = std::floor(in.gravityY / MechConst::QX_WORLD_GRAVITY_PER_N * 10 + 0.5);
  out.grams = in.grams && out.g == kStandardG;

  const bool theoretical = in.nearForce >= 0;
  out.shown = theoretical && !(std::abs(out.force - in.lastForce) > kSteadyStep) ? in.nearForce : out.force;
  // Exactly the values "%.2f" shows as 0.00 (or -0.00).
  out.atZero = std::abs(out.shown) < 0.005;
  out.text = out.grams ? twoDecimals(grams(theoretical ? in.nearForce : out.force)) + "g"
                       : twoDecimals(out.shown) + "N";
  return out;
}

}  // namespace mech
