#pragma once
// EnterFrameEvent: sent once a frame to the stage's own listeners, then to
// every object in the tree that listens, parents before children.

#include "platform/display/Event.h"

namespace platform::display {

class EnterFrameEvent : public Event {
 public:
  explicit EnterFrameEvent(double passedMs) : Event(ENTER_FRAME), passedMs_(passedMs) {}
  // Time since the previous frame, in ms and in seconds.
  double passedMs() const { return passedMs_; }
  double passedTime() const { return passedMs_ / 1000.0; }

 private:
  double passedMs_;
};

}  // namespace platform::display
