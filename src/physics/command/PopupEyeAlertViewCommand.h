#pragma once
// PopupEyeAlertViewCommand ("popupEyeAlertViewCommand"): shows the eye menu
// at the pressed tool-bar button (the body's item `view`).

#include "platform/mvc/Command.h"

namespace physics {

class PopupEyeAlertViewCommand : public platform::mvc::SimpleCommand {
 public:
  void execute(const platform::mvc::Notification& note) override;
};

}  // namespace physics
