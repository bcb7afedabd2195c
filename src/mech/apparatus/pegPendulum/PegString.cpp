/*
 * Computes the string's tie point and free length, the bar's limits and the clock text, keeping no
 * state between calls.
 */
#include "mech/apparatus/pegPendulum/PegString.h"

#include <cmath>
#include <cstdio>

#include "mech/util/M.h"

namespace mech {

std::optional<PegString::Setting> PegString::joint(double L, bool wrapped, const Point& p) {
  const double r = wrapped ? std::hypot(p.x, p.y) : 0;
  // Written negated so that a NaN length is refused too. Wrapped at (30, 40), L = 300 gives r =
  // 50, anchor (30, 56) and max 250.
  if (!(L > r)) return std::nullopt;
  const double drop = wrapped ? kWrapDrop : kTieDrop;
  return Setting{{p.x, p.y + drop}, L - r};
}

bool PegString::crosses(const Point& ball, const Point& peg) {
  return M::checkJPIsInABCD(kBase, ball, peg, {peg.x + kBarReach, peg.y});
}

double PegString::clearanceLift(const Point& ball, const Point& peg, double radius) {
  const bool under = ball.x > peg.x - radius && ball.x < peg.x + kBarReach + radius;
  const double gap = ball.y - peg.y;
  // A ball 20 below the peg gives 20 − 50 = −30, a move up.
  return under && gap < kClearance ? gap - kClearance : 0;
}

double PegString::droppedPegX(double lastOffset, double fingerPegX) {
  return std::abs(lastOffset) < kSnap ? 0 : fingerPegX;
}

std::string PegString::clock(double elapsedMs) {
  const long long e = std::isfinite(elapsedMs) && elapsedMs > 0 ? (long long)(elapsedMs) : 0;
  const long long s = e / 1000;
  // Flooring keeps 999 ms at 99; 61239 ms reads "61:23", as seconds don't roll into minutes.
  const long long c = (long long)(std::floor(double(e - 1000 * s) * 0.1));
  char text[48];
  std::snprintf(text, sizeof text, "%02lld:%02lld", s, c);
  return text;
}

}  // namespace mech
