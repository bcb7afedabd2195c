/*
 * Detects taps on empty space by listening to the stage, since such touches do not land on this
 * container. The listener lives from being added to the stage until removal or destruction. The
 * start of a touch stores its point and whether it hit content, and the end of a touch is judged
 * by those stored values.
 */
#include "physics/view/equipment/BaseEquipment.h"

#include <cmath>

#include "physics/event/CommonEvent.h"
#include "platform/core/Context.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"

namespace physics {

using platform::display::Event;
using platform::display::TouchEvent;
using platform::display::TouchPhase;

namespace {
// A type of its own, by which the Context finds this bus.
struct ModuleBus : platform::display::EventDispatcher {};
}  // namespace

platform::display::EventDispatcher& BaseEquipment::moduleEventBus() {
  return platform::core::Context::current().instance<ModuleBus>();
}

std::shared_ptr<BaseEquipment> BaseEquipment::create() {
  return std::shared_ptr<BaseEquipment>(new BaseEquipment());
}

BaseEquipment::BaseEquipment() {
  addEventListener(Event::ADDED_TO_STAGE, [this](Event&) { listenOnStage(); });
  addEventListener(Event::REMOVED_FROM_STAGE, [this](Event&) { stopListening(); });
}

BaseEquipment::~BaseEquipment() { stopListening(); }

void BaseEquipment::listenOnStage() {
  // Dropping the old listener first keeps a repeated call from registering two and sending the
  // event twice.
  stopListening();
  auto* s = stage();
  if (!s) return;
  stage_ = s->weak_from_this();
  listener_ = s->addEventListener(TouchEvent::TOUCH, [this](Event& e) {
    auto* te = dynamic_cast<TouchEvent*>(&e);
    if (!te) return;
    for (auto& t : te->touches()) {
      if (t->phase() == TouchPhase::Began) {
        began_ = {t->globalX(), t->globalY()};
        auto target = t->target();
        // A touch without a target counts as blank space.
        beganOnContent_ = target && contains(target.get());
      } else if (t->phase() == TouchPhase::Ended) {
        double d = std::hypot(t->globalX() - began_.x, t->globalY() - began_.y);
        // The limit is exclusive: a move of 6 by 8 is exactly 10 units and sends nothing at the
        // default offset.
        if (d < triggerOffset && !beganOnContent_) {
          physics::CommonEvent blank(physics::CommonEvent::CLICK_BLANK_AREA());
          moduleEventBus().dispatchEvent(blank);
        }
      }
    }
  });
}

void BaseEquipment::stopListening() {
  // Does nothing when the stage is gone or no listener is set, so repeated calls are harmless.
  if (auto s = stage_.lock(); s && listener_) s->removeEventListener(TouchEvent::TOUCH, listener_);
  stage_.reset();
  listener_ = 0;
}

}  // namespace physics
