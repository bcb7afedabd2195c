#pragma once
// TEvent: an event of the native stage that carries a payload in `data`.
// The bench reports its hover cursor kind with it ("nativeWindowShowHand2",
// data {handType: 0, 1 or 2}).

#include <string>

#include "platform/core/Value.h"
#include "platform/display/Event.h"

namespace physics {

class TEvent : public platform::display::Event {
 public:
  // The bench's hover cursor kind changed.
  static constexpr const char* NATIVE_WINDOW_SHOW_HAND2 = "nativeWindowShowHand2";

  TEvent(std::string type, platform::core::Value payload)
      : Event(std::move(type), false, platform::core::Body(payload)), data(std::move(payload)) {}

  platform::core::Value data;
};

}  // namespace physics
