#pragma once
// GroupListEvent: a popup row's choice, sent on the popup's view port: the layer row
// {selectedArr: layers 1-4}, the two-choice rows {selected: index, label:
// the row's left text}, the four-choice row {selected: index}.
// None of the mechanics events bubbles; listeners go by the type text and
// the data, since the same texts are also sent as plain events.

#include "platform/display/Event.h"

namespace mech {

class GroupListEvent : public platform::display::Event {
 public:
  static constexpr const char* Group_List = "groupList";
  static constexpr const char* WOODSLOPES_PLANE_LIST = "WoodSlopesPlane";
  static constexpr const char* TEN_LUBLOCK_LIST = "TenLublockList";

  explicit GroupListEvent(std::string type, bool bubbles = false, platform::core::Body data = {})
      : Event(std::move(type), bubbles, std::move(data)) {}
};

}  // namespace mech
