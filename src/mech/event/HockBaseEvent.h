#pragma once
// HockBaseEvent: two hooks bound or were pulled apart; sent on the views of both hooks,
// without data.
// None of the mechanics events bubbles; listeners go by the type text and
// the data, since the same texts are also sent as plain events.

#include "platform/display/Event.h"

namespace mech {

class HockBaseEvent : public platform::display::Event {
 public:
  static constexpr const char* BIND_JOINT = "bindJoint";
  static constexpr const char* UN_BIND_JOINT = "unBindJoint";

  explicit HockBaseEvent(std::string type, bool bubbles = false, platform::core::Body data = {})
      : Event(std::move(type), bubbles, std::move(data)) {}
};

}  // namespace mech
