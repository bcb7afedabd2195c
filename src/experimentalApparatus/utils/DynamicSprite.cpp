/*
 * Hit-tests a sprite by its bounding rectangle in its own coordinates, edges included, whatever
 * the third argument says.
 */
#include "experimentalApparatus/utils/DynamicSprite.h"

namespace experimentalApparatus {

bool DynamicSprite::hitTestPoint(double globalX, double globalY, bool) const {
  auto p = globalToLocal({globalX, globalY});
  auto r = getBounds(this);
  return p.x >= r.x && p.y >= r.y && p.x <= r.x + r.width && p.y <= r.y + r.height;
}

}  // namespace experimentalApparatus
