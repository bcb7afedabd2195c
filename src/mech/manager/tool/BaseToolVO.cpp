/*
 * Sets up a touch's preview canvas and, on destory, wipes and detaches it while the record keeps
 * the object.
 */
#include "mech/manager/tool/BaseToolVO.h"

#include "platform/phys/Body.h"

namespace mech {

BaseToolVO::BaseToolVO(platform::phys::Vec2 start) : v2(start), shape(platform::display::Canvas::create()) {
  shape->setTouchable(false);
}

BaseToolVO::~BaseToolVO() = default;

void BaseToolVO::destory() {
  if (!shape) return;
  shape->graphics().clear();
  shape->removeFromParent();
}

}  // namespace mech
