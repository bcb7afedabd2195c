#pragma once
// SpringJointEvent: the spring popup's line toggle changed; data: true to show the line.
// None of the mechanics events bubbles; listeners go by the type text and
// the data, since the same texts are also sent as plain events.

#include "platform/display/Event.h"

namespace mech {

class SpringJointEvent : public platform::display::Event {
 public:
  static constexpr const char* SPRING_LINE = "spring_line";

  explicit SpringJointEvent(std::string type, bool bubbles = false, platform::core::Body data = {})
      : Event(std::move(type), bubbles, std::move(data)) {}
};

}  // namespace mech
