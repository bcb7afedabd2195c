#pragma once
// DragEvent: a body's view is being dragged: the drag tool sends "begin" with the touch
// as data and "end" without; the move tool sends both with data
// {restoreBodyType: true}. Listeners tell the two apart by the data.
// None of the mechanics events bubbles; listeners go by the type text and
// the data, since the same texts are also sent as plain events.

#include "platform/display/Event.h"

namespace mech {

class DragEvent : public platform::display::Event {
 public:
  static constexpr const char* BEGIN = "begin";
  static constexpr const char* END = "end";
  static constexpr const char* PRE_BEGIN = "preBegin";  // never sent

  explicit DragEvent(std::string type, bool bubbles = false, platform::core::Body data = {})
      : Event(std::move(type), bubbles, std::move(data)) {}
};

}  // namespace mech
