#pragma once
// BodyEvent: a body's movement status changed; sent on the body's view with
// the new status bits in `state`. Joint views re-anchor or delete themselves
// when their body may move again. It does not bubble.

#include "platform/display/Event.h"

namespace mech {

class BodyEvent : public platform::display::Event {
 public:
  static constexpr const char* SET_BODY_STATE = "setBodyState";
  // Status bits: the body may move, may rotate (0 locks both, 3 frees both).
  static constexpr int ALLOW_MOVE = 1;
  static constexpr int ALLOW_ROTA = 2;

  explicit BodyEvent(std::string type, bool bubbles = false, platform::core::Body data = {})
      : Event(std::move(type), bubbles, std::move(data)) {}

  // The body's new movement status bits.
  int state = 0;
};

}  // namespace mech
