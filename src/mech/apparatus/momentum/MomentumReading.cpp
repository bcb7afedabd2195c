/*
 * Turns masses, a catch position and sheet marks into numbers without keeping any state: the
 * incline's geometry, a configuration's text key, the momentum check read from distances, and the
 * elastic-collision speeds.
 */
#include "mech/apparatus/momentum/MomentumReading.h"

#include <algorithm>
#include <cmath>

namespace mech {

namespace {

// NaN or infinity gives "0", because llround has no defined result for them.
std::string wholeText(double v) {
  if (!std::isfinite(v)) return "0";
  const long long n = std::llround(v);
  return std::to_string(n);
}

}  // namespace

double MomentumReading::clampCatchX(double x) {
  if (!std::isfinite(x)) return kCatchMinX;
  return std::clamp(x, kCatchMinX, kCatchMaxX);
}

// Straight line down from the top of the incline: x −300 is 122 past the minimum, giving y of
// about −159.
double MomentumReading::catchY(double x) { return kCatchTopY + (x - kCatchMinX) * std::tan(kInclineAngle); }

std::string MomentumReading::configKey(double m1, double m2, double catchX) {
  return wholeText(m1) + wholeText(m2) + wholeText(catchX);
}

double MomentumReading::before(double m1, const Marks& marks) { return m1 * (marks.P - marks.O); }

double MomentumReading::after(double m1, double m2, const Marks& marks) {
  return m1 * (marks.M - marks.O) + m2 * (marks.N - marks.Oprime);
}

double MomentumReading::mismatch(double m1, double m2, const Marks& marks) {
  const double b = before(m1, marks);
  if (b == 0) return 1;
  return std::abs(after(m1, m2, marks) / b - 1);
}

// With 15 and 5, ball 1 keeps 0.5 v and ball 2 leaves at 1.5 v.
double MomentumReading::elasticIncidentSpeed(double m1, double m2, double v) { return (m1 - m2) / (m1 + m2) * v; }

double MomentumReading::elasticTargetSpeed(double m1, double m2, double v) { return 2 * m1 / (m1 + m2) * v; }

}  // namespace mech
