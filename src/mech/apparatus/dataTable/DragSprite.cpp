/*
 * Moves a container with the touch that grabbed it. A beginning touch stores its grab point and
 * id, and later moves and the end count only for that id.
 */
#include "mech/apparatus/dataTable/DragSprite.h"

#include "platform/display/TouchEvent.h"

namespace mech {

using platform::display::Event;
using platform::display::TouchEvent;
using platform::display::TouchPhase;

std::shared_ptr<DragSprite> DragSprite::create() { return std::shared_ptr<DragSprite>(new DragSprite()); }

DragSprite::DragSprite() {
  addEventListener(TouchEvent::TOUCH, [this](Event& e) {
    auto* te = dynamic_cast<TouchEvent*>(&e);
    if (!te || !canDrag) return;
    if (auto t = te->getTouch(*this, TouchPhase::Began)) {
      grabbed_ = t->getLocation(*this);
      following_ = true;
      touchId_ = t->id();
      dispatchEventWith(BEGAN);
    }
    if (auto t = te->getTouch(*this, TouchPhase::Moved); t && following_ && t->id() == touchId_ && parent()) {
      // Read in the parent's units, in which x and y are set; the sprite's own units move along
      // with it.
      const auto p = t->getLocation(*parent());
      setX(p.x - grabbed_.x);
      setY(p.y - grabbed_.y);
    }
    if (auto t = te->getTouch(*this, TouchPhase::Ended); t && following_ && t->id() == touchId_) {
      following_ = false;
      dispatchEventWith(ENDED);
    }
  });
}

}  // namespace mech
