/*
 * Turns touches and pairs of points into the vectors, boxes and circle points that tools work
 * with, keeping no state between calls.
 */
#include "mech/util/Ver2Util.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/display/Touch.h"
#include "platform/phys/Shape.h"

namespace mech {

using platform::phys::Vec2;

Vec2 Ver2Util::getVer2(const platform::display::Touch& touch, bool) {
  return {touch.globalX(), touch.globalY()};
}

std::vector<Vec2> Ver2Util::getWorldVec2ListFromCircle(const platform::phys::Shape& circle, Vec2 pos) {
  std::vector<Vec2> out;
  const double r = circle.radius();
  // Written as !(r > 0) so that a NaN radius is refused along with zero and negative ones.
  if (!circle.isCircle() || !(r > 0)) return out;
  const double step = r < SLICE_MIN_CIRCLE_RADIUS ? std::numbers::pi / 6 : std::numbers::pi / 30;
  // Summed, not multiplied: the sum's rounding decides whether a last point
  // lands (within rounding of the first) just below 2π.
  for (double a = 0; a < 2 * std::numbers::pi; a += step)
    out.push_back({pos.x + r * std::cos(a), pos.y + r * std::sin(a)});
  return out;
}

Vec2 Ver2Util::getSideVec(Vec2 start, Vec2 end, double max_width) {
  Vec2 d = end - start;
  // The components are clamped separately, so the direction can change: (300, -50) with a limit of
  // 200 becomes (200, -50). max_width must not be negative, as std::clamp needs ordered bounds.
  return {std::clamp(d.x, -max_width, max_width), std::clamp(d.y, -max_width, max_width)};
}

platform::display::Rectangle Ver2Util::getAABBFromVec(Vec2 v1, Vec2 v2) {
  platform::display::Rectangle r;
  r.x = std::min(v1.x, v2.x);
  r.y = std::min(v1.y, v2.y);
  r.width = std::abs(v1.x - v2.x);
  r.height = std::abs(v1.y - v2.y);
  if (r.width == 0) r.width = 1;
  if (r.height == 0) r.height = 1;
  return r;
}

}  // namespace mech
