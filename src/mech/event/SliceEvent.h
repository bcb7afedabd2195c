#pragma once
// SliceEvent: the slice tool's cut crossed a joint body; sent on its view, without data.
// None of the mechanics events bubbles; listeners go by the type text and
// the data, since the same texts are also sent as plain events.

#include "platform/display/Event.h"

namespace mech {

class SliceEvent : public platform::display::Event {
 public:
  static constexpr const char* SLICE_JOINT = "sliceJoint";

  explicit SliceEvent(std::string type, bool bubbles = false, platform::core::Body data = {})
      : Event(std::move(type), bubbles, std::move(data)) {}
};

}  // namespace mech
