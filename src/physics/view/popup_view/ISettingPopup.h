#pragma once
// ISettingPopup: the two account buttons of the settings popup, which the
// popup mediator shows for an account and hides for the guest.

#include <memory>

#include "platform/display/DisplayObject.h"

namespace physics {

class ISettingPopup {
 public:
  virtual ~ISettingPopup() = default;
  virtual std::shared_ptr<platform::display::DisplayObject> changePasswordButton() = 0;
  // The switch-account button.
  virtual std::shared_ptr<platform::display::DisplayObject> logOutButton() = 0;
};

}  // namespace physics
