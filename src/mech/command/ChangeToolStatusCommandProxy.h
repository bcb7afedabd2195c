#pragma once
// ChangeToolStatusCommandProxy ("changeToolStatusProxy"): body a tool item
// chosen from a tools menu (or re-sent by its section button). Activates the
// item's tool (its `jsonParam` text), shows its icon on the item's tool-bar
// button and remembers it as the choice of the section named last.

#include "platform/mvc/Command.h"

namespace mech {

class ChangeToolStatusCommandProxy : public platform::mvc::SimpleCommand {
 public:
  void execute(const platform::mvc::Notification& note) override;
};

}  // namespace mech
