#pragma once
// CreateNewProjectCommandProxy ("createNewProjectProxy"): a tool-bar item configured for a new experiment;
// the body is the pressed ToolItemVO. Shows a confirmation callout with the language text "new" at the item's
// button; pressing it sends "NEW_PROJECT_NOTIFICATION".

#include "platform/mvc/Command.h"

namespace physics {

class CreateNewProjectCommandProxy : public platform::mvc::SimpleCommand {
 public:
  void execute(const platform::mvc::Notification& note) override;
};

}  // namespace physics
