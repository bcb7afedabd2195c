/*
 * Computes the pendulum's geometry, timing and readout texts without keeping state; the angle from
 * angleOf() feeds period(), whose seconds runPoint() and revolutions() take together with elapsed
 * milliseconds.
 */
#include "mech/apparatus/conicalPendulum/ConicalModel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "mech/model/MechConst.h"

namespace mech {

namespace {
// Text with a fixed number of decimals; "-0.00" reads "0.00".
std::string fixed2(double v) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  std::string s = buf;
  if (s == "-0.00") s = "0.00";
  return s;
}
}  // namespace

ConicalModel::Point ConicalModel::dragPoint(double x) {
  // clamp() would let NaN through. The limit also keeps the root real: x = 170 gives y = √33600 ≈
  // 183.3.
  if (!std::isfinite(x)) x = 0;
  x = std::clamp(x, -kMaxX, kMaxX);
  return {x, std::sqrt(kOriginY * kOriginY - x * x)};
}

double ConicalModel::angleOf(const Point& ball) {
  // atan2 measures from the x axis; taking it from a right angle gives the angle from the
  // vertical, 0 for a ball at rest.
  return std::numbers::pi / 2 - std::atan2(ball.y - kPivotY, ball.x);
}

double ConicalModel::period(double theta) {
  return 2 * std::numbers::pi * std::sqrt(kLength * std::cos(theta) / MechConst::EARTH_GRAVITY);
}

ConicalModel::Point ConicalModel::runPoint(double currentX, double depth, double elapsedMs, double periodS) {
  // The run starts at (currentX, 250); a quarter period later it is at (0, 250 - depth).
  const double phase = std::fmod(elapsedMs / 1000, periodS);
  const double a = -2 * std::numbers::pi * phase / periodS;
  return {currentX * std::cos(a), kOriginY + depth * std::sin(a)};
}

int ConicalModel::revolutions(double elapsedMs, double periodS) {
  return int(std::floor(elapsedMs / 1000 / periodS));
}

std::string ConicalModel::timeText(double elapsedMs) {
  // 1234 ms gives 123 hundredths, "01:23"; seconds do not roll into minutes, so 75 s reads
  // "75:00".
  const long hundredths = std::lround(std::max(0.0, elapsedMs) / 10);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%02ld:%02ld", hundredths / 100, hundredths % 100);
  return buf;
}

std::string ConicalModel::angleText(double theta) {
  return fixed2(theta * 180 / std::numbers::pi) + "°  tanθ=" + fixed2(std::tan(theta));
}

std::string ConicalModel::radiusText(double theta) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "R=%.0f", std::abs(kLength * kCmPerM * std::tan(theta)));
  return buf;
}

}  // namespace mech
