#include "mech/util/DragUtil.h"

#include <map>

#include "platform/core/Context.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/TouchEvent.h"

namespace mech {

namespace display = platform::display;

namespace {

// Which targets listen, by their listener's id; per program (reset with the Context).
struct DragSlot {
  std::map<const display::DisplayObject*, display::EventDispatcher::ListenerId> ids;
};

DragSlot& slot() { return platform::core::Context::current().instance<DragSlot>(); }

}  // namespace

void DragUtil::addDrag(const std::shared_ptr<display::DisplayObject>& target, const void*, const void*, int mode) {
  if (!target || isDraggable(*target)) return;
  std::weak_ptr<display::DisplayObject> weak = target;
  slot().ids[target.get()] = target->addEventListener(display::TouchEvent::TOUCH, [weak, mode](display::Event& e) {
    auto self = weak.lock();
    auto* te = dynamic_cast<display::TouchEvent*>(&e);
    if (!self || !te) return;
    auto touch = te->getTouch(*self, display::TouchPhase::Moved);
    if (!touch) return;
    const display::Point before{touch->previousGlobalX(), touch->previousGlobalY()};
    const display::Point after{touch->globalX(), touch->globalY()};
    display::Point a = before, b = after;
    if (auto* p = self->parent()) {
      a = p->globalToLocal(before);
      b = p->globalToLocal(after);
    }
    if (mode != kVertical) self->setX(self->x() + b.x - a.x);
    if (mode != kHorizontal) self->setY(self->y() + b.y - a.y);
  });
}

void DragUtil::removeDrag(const std::shared_ptr<display::DisplayObject>& target) {
  if (!target) return;
  auto& ids = slot().ids;
  auto it = ids.find(target.get());
  if (it == ids.end()) return;
  target->removeEventListener(display::TouchEvent::TOUCH, it->second);
  ids.erase(it);
}

bool DragUtil::isDraggable(const display::DisplayObject& target) { return slot().ids.contains(&target); }

}  // namespace mech
