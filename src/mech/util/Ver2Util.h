#pragma once
// Ver2Util: the small geometry with which the tools turn touches into world
// points (world units are stage units: a touch point is its global position).

#include <vector>

#include "platform/display/Rectangle.h"
#include "platform/phys/Vec2.h"

namespace platform::display {
class Touch;
}
namespace platform::phys {
class Shape;
}

namespace mech {

class Ver2Util {
 public:
  // Below this radius (px) the slice tool's circle is stepped by 30°, else by 6°.
  static constexpr double SLICE_MIN_CIRCLE_RADIUS = 20;

  // The touch's global position as a world point. `weak` (a short-lived
  // vector in the old engine) changes nothing here: vectors are values.
  static platform::phys::Vec2 getVer2(const platform::display::Touch& touch, bool weak = false);
  // World points on a circle of the circle shape's radius around pos, from
  // angle 0 while the angle stays below 2π: 61 points by 6°, or 12 by 30°
  // when the radius is below 20 px. Empty for a shape that is no circle.
  static std::vector<platform::phys::Vec2> getWorldVec2ListFromCircle(const platform::phys::Shape& circle,
                                                                      platform::phys::Vec2 pos);
  // end − start with each component clamped to ±max_width, sign kept.
  static platform::phys::Vec2 getSideVec(platform::phys::Vec2 start, platform::phys::Vec2 end,
                                         double max_width = 200);
  // The axis-aligned box spanned by two points; a width or height of 0 becomes 1.
  static platform::display::Rectangle getAABBFromVec(platform::phys::Vec2 v1, platform::phys::Vec2 v2);
};

}  // namespace mech
