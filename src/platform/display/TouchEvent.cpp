/*
 * Finds which touches of an event concern an object, and bubbles one event from several targets in
 * turn, with visited_ carried over between the calls.
 */
#include "platform/display/TouchEvent.h"

#include "platform/display/DisplayObjectContainer.h"

namespace platform::display {

std::vector<std::shared_ptr<Touch>> TouchEvent::getTouches(const DisplayObject& object,
                                                           std::optional<TouchPhase> phase) const {
  std::vector<std::shared_ptr<Touch>> out;
  for (auto& t : touches_)
    if (t->isTouching(object) && (!phase || t->phase() == *phase)) out.push_back(t);
  return out;
}

std::shared_ptr<Touch> TouchEvent::getTouch(const DisplayObject& object, std::optional<TouchPhase> phase,
                                            int id) const {
  for (auto& t : touches_)
    if (t->isTouching(object) && (!phase || t->phase() == *phase) && (id < 0 || t->id() == id)) return t;
  return nullptr;
}

bool TouchEvent::interactsWith(const DisplayObject& object) const { return getTouch(object) != nullptr; }

void TouchEvent::dispatchOn(DisplayObject& target) {
  // The path is fixed, with shared owners, before any listener runs, so a listener may remove or
  // release objects without breaking the walk.
  std::vector<std::shared_ptr<DisplayObject>> chain;
  for (DisplayObject* o = &target; o; o = o->parent())
    if (auto self = o->weak_from_this().lock()) chain.push_back(self);
  EventDispatcher::setTarget(*this, &target);
  resetPropagation();
  for (auto& o : chain) {
    // Objects beyond a stopped walk are not in visited_, so a later target's walk can still reach
    // them.
    if (!visited_.insert(o.get()).second) continue;
    o->invokeListeners(*this);
    if (propagationStopped()) break;
  }
}

}  // namespace platform::display
