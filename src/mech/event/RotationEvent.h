#pragma once
// RotationEvent: the rotate handle turns, or stopped turning; sent on itself.
// None of the mechanics events bubbles; listeners go by the type text and
// the data, since the same texts are also sent as plain events.

#include "platform/display/Event.h"

namespace mech {

class RotationEvent : public platform::display::Event {
 public:
  static constexpr const char* ROTABLE_ING = "rotableIng";
  static constexpr const char* ROTABLE_END = "rotableEnd";

  explicit RotationEvent(std::string type, bool bubbles = false, platform::core::Body data = {})
      : Event(std::move(type), bubbles, std::move(data)) {}
};

}  // namespace mech
