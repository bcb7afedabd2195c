#pragma once
// SwitchDragToolCommand ("switchDragToolCommand"): the drag-or-move switch.
// Without a type (after every play or pause) it acts only while the drag or
// the move tool is active; with type "dragOrMove" (a tool-bar item as body)
// it first highlights the item's button. The switch picks "drag" while the
// world plays and "move" while it is paused. Any other type does nothing.

#include "platform/mvc/Command.h"

namespace mech {

class SwitchDragToolCommand : public platform::mvc::SimpleCommand {
 public:
  void execute(const platform::mvc::Notification& note) override;
};

}  // namespace mech
