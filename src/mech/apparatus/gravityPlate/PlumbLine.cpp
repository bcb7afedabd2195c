/*
 * Walks down a pixel at a time; the first step precedes the loop, hence i starts at 1.
 */
#include "mech/apparatus/gravityPlate/PlumbLine.h"

namespace mech {

platform::phys::Vec2 PlumbLine::foot(platform::phys::Vec2 from,
                                     const std::function<bool(platform::phys::Vec2)>& inside) {
  platform::phys::Vec2 p{from.x, from.y + 1};
  for (int i = 1; i < kMaxSteps && inside(p); ++i) p.y += 1;
  return p;
}

}  // namespace mech
