#pragma once
// TouchEvent: "touch", dispatched on the target of every touch that changed,
// bubbling. It carries the touches of that moment (the changed ones and the
// other fingers still down, as stationary); each object hears one event per
// moment however many of its descendants were touched.

#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "platform/display/Event.h"
#include "platform/display/Touch.h"

namespace platform::display {

class TouchEvent : public Event {
 public:
  static constexpr const char* TOUCH = "touch";

  TouchEvent(std::vector<std::shared_ptr<Touch>> touches, bool shift = false, bool ctrl = false)
      : Event(TOUCH, true), touches_(std::move(touches)), shift_(shift), ctrl_(ctrl) {}

  const std::vector<std::shared_ptr<Touch>>& touches() const { return touches_; }
  // The touches whose target is `object` or inside it, optionally of one phase.
  std::vector<std::shared_ptr<Touch>> getTouches(const DisplayObject& object,
                                                 std::optional<TouchPhase> phase = std::nullopt) const;
  // The first of them, or null; with an id, only that touch.
  std::shared_ptr<Touch> getTouch(const DisplayObject& object, std::optional<TouchPhase> phase = std::nullopt,
                                  int id = -1) const;
  // True when one of them touches `object`.
  bool interactsWith(const DisplayObject& object) const;
  bool shiftKey() const { return shift_; }
  bool ctrlKey() const { return ctrl_; }

  // Dispatches on `target` and up its chain, skipping objects that already
  // heard this event (see the class comment).
  void dispatchOn(DisplayObject& target);

 private:
  std::vector<std::shared_ptr<Touch>> touches_;
  bool shift_, ctrl_;
  std::set<const void*> visited_;
};

}  // namespace platform::display
