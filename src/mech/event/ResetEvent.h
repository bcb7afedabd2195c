#pragma once
// ResetEvent: a property popup reset its apparatus or updated its rows; sent on the
// apparatus, without data, or with the text OPENING when the reload only
// shows the item's values as the popup opens (an opening changes nothing).
// None of the mechanics events bubbles; listeners go by the type text and
// the data, since the same texts are also sent as plain events.

#include "platform/display/Event.h"

namespace mech {

class ResetEvent : public platform::display::Event {
 public:
  static constexpr const char* RESET = "reset";
  static constexpr const char* OPENING = "opening";

  explicit ResetEvent(std::string type, bool bubbles = false, platform::core::Body data = {})
      : Event(std::move(type), bubbles, std::move(data)) {}
};

}  // namespace mech
