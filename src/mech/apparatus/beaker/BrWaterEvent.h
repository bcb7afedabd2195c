#pragma once
// BrWaterEvent: liquid ran over a container's top this frame: data {out: the area in
// px² that ran over, kk: 100, density: the liquid's density}, sent by the
// liquid body on itself.
// None of the mechanics events bubbles; listeners go by the type text and
// the data, since the same texts are also sent as plain events.

#include "platform/display/Event.h"

namespace mech {

class BrWaterEvent : public platform::display::Event {
 public:
  static constexpr const char* WATER_FLOWING = "waterFlowing";

  explicit BrWaterEvent(std::string type, bool bubbles = false, platform::core::Body data = {})
      : Event(std::move(type), bubbles, std::move(data)) {}
};

}  // namespace mech
