#pragma once
// CommonEvent: a plain event of the GPU display tree with attached data. The
// bench's containers send "clickBlankArea" on the module bridge's event bus
// for a tap on empty bench space.

#include <string>

#include "platform/display/Event.h"

namespace physics {

class CommonEvent : public platform::display::Event {
 public:
  // "clickBlankArea" at the start; a variable, kept in the Context.
  static std::string& CLICK_BLANK_AREA();

  explicit CommonEvent(std::string type, bool bubbles = false, platform::core::Body data = {})
      : Event(std::move(type), bubbles, std::move(data)) {}
};

}  // namespace physics
