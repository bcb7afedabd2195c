#pragma once
// PhasePositionEvent: pendulum and vibrator balls: released after a drag and drag begun (data:
// the ball), tapped (no data); a waveform check box ticked or cleared (data
// {boo: ticked, ln: its line}).
// None of the mechanics events bubbles; listeners go by the type text and
// the data, since the same texts are also sent as plain events.

#include "platform/display/Event.h"

namespace mech {

class PhasePositionEvent : public platform::display::Event {
 public:
  static constexpr const char* BALL_START = "ballStart";
  static constexpr const char* BALL_DRAG_BEGIN = "ballDragBegin";
  static constexpr const char* BALL_CLICK = "ballClick";
  static constexpr const char* SHOW_ONCE_IMG = "showOnceImg";

  explicit PhasePositionEvent(std::string type, bool bubbles = false, platform::core::Body data = {})
      : Event(std::move(type), bubbles, std::move(data)) {}
};

}  // namespace mech
