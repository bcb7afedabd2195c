#pragma once
// MoveEvent: kept for its type texts; the move tool sends DragEvent instead.
// None of the mechanics events bubbles; listeners go by the type text and
// the data, since the same texts are also sent as plain events.

#include "platform/display/Event.h"

namespace mech {

class MoveEvent : public platform::display::Event {
 public:
  static constexpr const char* BEGIN = "begin";
  static constexpr const char* END = "end";

  explicit MoveEvent(std::string type, bool bubbles = false, platform::core::Body data = {})
      : Event(std::move(type), bubbles, std::move(data)) {}
};

}  // namespace mech
