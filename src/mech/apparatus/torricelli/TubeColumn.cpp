#include "mech/apparatus/torricelli/TubeColumn.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace mech {

double TubeColumn::touchAngle(platform::display::Point p, double k) {
  double a = std::atan2(-p.y - k, -p.x) + std::numbers::pi / 2;
  // atan2 gives (−π, π]; the quarter turn added would put a touch to the
  // right of the tube at 3π/2, which a clamp would read as the left end.
  if (a > std::numbers::pi) a -= 2 * std::numbers::pi;
  return a;
}

double TubeColumn::clampTilt(double a) { return std::clamp(a, -kMaxTilt, kMaxTilt); }

TubeColumn::Pose TubeColumn::inTrough(double a) {
  const double c = std::cos(a);
  return {kShare * kFull / c - 5, 1 / c, -a, kMask};
}

TubeColumn::Pose TubeColumn::liftedOut(double a) {
  const double c = std::cos(a);
  return {kShare * kFull / c - 10 - kMask * (1 - c), 1 / c, -a, kMask * c};
}

double TubeColumn::lengthCm(double a) { return (inTrough(a).meniscusY + 5) * 100 / kFull; }

double TubeColumn::verticalCm(double a) { return lengthCm(a) * std::cos(a); }

bool TubeColumn::dips(platform::display::Point assembly, double groupRotation) {
  return assembly.x > 80 && assembly.x < 540 && assembly.y > 40 && assembly.y < 160 &&
         std::abs(groupRotation) > 0.9 * std::numbers::pi;
}

}  // namespace mech
