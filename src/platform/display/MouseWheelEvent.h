#pragma once
// MouseWheelEvent: the wheel turned over an object ("mouseWheel", bubbling).
// delta is in wheel steps, positive when turned away from the user; x, y are
// the pointer's stage position.

#include "platform/display/Event.h"

namespace platform::display {

class MouseWheelEvent : public Event {
 public:
  static constexpr const char* MOUSE_WHEEL = "mouseWheel";

  MouseWheelEvent(double delta, double deltaX, double stageX, double stageY)
      : Event(MOUSE_WHEEL, true), delta_(delta), deltaX_(deltaX), stageX_(stageX), stageY_(stageY) {}
  double delta() const { return delta_; }
  double deltaX() const { return deltaX_; }
  double stageX() const { return stageX_; }
  double stageY() const { return stageY_; }

 private:
  double delta_, deltaX_, stageX_, stageY_;
};

}  // namespace platform::display
