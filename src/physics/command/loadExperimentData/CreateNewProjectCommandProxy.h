#pragma once
// CreateNewProjectCommandProxy ("createNewProjectProxy"): a tool-bar or menu item for a new experiment; the
// body is the pressed ToolItemVO. While the bench holds unsaved changes (UnsavedChanges) it shows a
// confirmation callout with the language text "new" at the item's button, and pressing it sends
// "NEW_PROJECT_NOTIFICATION"; otherwise it sends that at once.

#include "platform/mvc/Command.h"

namespace physics {

class CreateNewProjectCommandProxy : public platform::mvc::SimpleCommand {
 public:
  void execute(const platform::mvc::Notification& note) override;
};

}  // namespace physics
