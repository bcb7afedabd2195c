/*
 * Connects one display object's touch event to the phase callbacks. The listener holds only weak
 * references, so it keeps neither this helper nor the objects alive.
 */
#include "physics/utils/BaseTouchMethods.h"

#include "platform/display/TouchEvent.h"

namespace physics {

using platform::display::TouchEvent;
using platform::display::TouchPhase;

void BaseTouchMethods::addTouchEvent(const std::shared_ptr<platform::display::DisplayObject>& object,
                                     const std::shared_ptr<platform::display::DisplayObject>& touchTarget) {
  // Detaching first keeps one listener at a time; a null object therefore just detaches.
  removeTouchEvent();
  object_ = object;
  target_ = touchTarget;
  if (!object) return;
  std::weak_ptr<BaseTouchMethods> weak = weak_from_this();
  listener_ = object->addEventListener(TouchEvent::TOUCH, [weak](platform::display::Event& e) {
    auto self = weak.lock();
    auto* te = dynamic_cast<TouchEvent*>(&e);
    if (!self || !te) return;
    auto on = self->target_.lock();
    // Also reached when a given touch target has since been destroyed.
    if (!on) on = self->object_.lock();
    if (!on) return;
    auto t = te->getTouch(*on);
    if (!t) return;
    // Stored before the callbacks run, so they can read the current touch from the field.
    self->touch = t;
    if (t->phase() == TouchPhase::Began && self->touchBeganFunction) self->touchBeganFunction(*te);
    if (t->phase() == TouchPhase::Moved && self->touchMovedFunction) self->touchMovedFunction(*te);
    if (t->phase() == TouchPhase::Ended && self->touchEndedFunction) self->touchEndedFunction(*te);
  });
}

void BaseTouchMethods::removeTouchEvent() {
  if (auto o = object_.lock(); o && listener_) o->removeEventListener(TouchEvent::TOUCH, listener_);
  // Zero marks that no listener is attached, so a second removal does nothing.
  listener_ = 0;
}

}  // namespace physics
