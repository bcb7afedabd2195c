/*
 * Moves display objects with the finger by adding up the steps between successive touch positions.
 * addDrag attaches a touch listener that hands each event to follow, and keeps the listener's id
 * in a table in the Context; removeDrag needs that id to detach it. The same table answers
 * isDraggable, which keeps a second addDrag from attaching another listener and doubling the
 * movement.
 */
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
  // The listener holds the target weakly: a strong pointer stored in the target's own listener
  // would keep it alive for good.
  std::weak_ptr<display::DisplayObject> weak = target;
  slot().ids[target.get()] = target->addEventListener(display::TouchEvent::TOUCH, [weak, mode](display::Event& e) {
    if (auto self = weak.lock()) follow(*self, e, mode);
  });
}

void DragUtil::follow(display::DisplayObject& target, display::Event& event, int mode) {
  auto* te = dynamic_cast<display::TouchEvent*>(&event);
  if (!te) return;
  auto touch = te->getTouch(target, display::TouchPhase::Moved);
  if (!touch) return;
  display::Point a{touch->previousGlobalX(), touch->previousGlobalY()}, b{touch->globalX(), touch->globalY()};
  // Both points are converted before subtracting, so the parent's scale and rotation count: under
  // a parent scaled by 2, a finger step of 10 moves the target by 5.
  if (auto* p = target.parent()) {
    a = p->globalToLocal(a);
    b = p->globalToLocal(b);
  }
  if (mode != kVertical) target.setX(target.x() + b.x - a.x);
  if (mode != kHorizontal) target.setY(target.y() + b.y - a.y);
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
