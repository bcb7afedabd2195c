/*
 * Tests a global point against the wrapper's own bounding rectangle, edges included, ignoring the
 * third argument.
 */
#include "physics/view/equipment/DynamicSprite.h"

namespace physics {

bool DynamicSprite::hitTestPoint(double globalX, double globalY, bool) const {
  auto p = globalToLocal({globalX, globalY});
  auto r = getBounds(this);
  return p.x >= r.x && p.y >= r.y && p.x <= r.x + r.width && p.y <= r.y + r.height;
}

}  // namespace physics
