/*
 * Tells whether a touch's target, if it still exists, is the given object or lies inside it.
 */
#include "platform/display/Touch.h"

#include "platform/display/DisplayObjectContainer.h"

namespace platform::display {

bool Touch::isTouching(const DisplayObject& object) const {
  auto t = target_.lock();
  if (!t) return false;
  for (const DisplayObject* o = t.get(); o; o = o->parent())
    if (o == &object) return true;
  return false;
}

}  // namespace platform::display
