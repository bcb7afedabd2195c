#pragma once
// VernierEvent: the vernier caliper zoomed its scale in or back; sent on itself.
// None of the mechanics events bubbles; listeners go by the type text and
// the data, since the same texts are also sent as plain events.

#include "platform/display/Event.h"

namespace mech {

class VernierEvent : public platform::display::Event {
 public:
  static constexpr const char* SCALE_BIG_RULER = "scale_big_ruler";
  static constexpr const char* SCALE_BACK_RULER = "scale_back_ruler";

  explicit VernierEvent(std::string type, bool bubbles = false, platform::core::Body data = {})
      : Event(std::move(type), bubbles, std::move(data)) {}
};

}  // namespace mech
