#pragma once
// ChangeMenuIconPopupToolsCommand ("changeMenuIconPopUpTools"): body the
// item of a section button of the tool bar (select, draw, tools). Opens the
// section's menu at the button, makes the button the highlighted one and
// activates the section's current tool: the item chosen last from it, else
// its first item (re-sent with the button as its `view`).

#include "platform/mvc/Command.h"

namespace mech {

class ChangeMenuIconPopupToolsCommand : public platform::mvc::SimpleCommand {
 public:
  void execute(const platform::mvc::Notification& note) override;
};

}  // namespace mech
