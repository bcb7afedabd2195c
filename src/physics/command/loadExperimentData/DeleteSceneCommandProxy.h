#pragma once
// DeleteSceneCommandProxy ("deleteSceneCommandProxy"): the tool bar's clear item; the body is the
// pressed ToolItemVO. Shows a confirmation callout with the language text
// "clear" (Clear) at the item's button; pressing it sends "CLEAR_PROJECT_NOTIFICATION" and the analytics of
// the clear.

#include "platform/mvc/Command.h"

namespace physics {

class DeleteSceneCommandProxy : public platform::mvc::SimpleCommand {
 public:
  void execute(const platform::mvc::Notification& note) override;
};

}  // namespace physics
