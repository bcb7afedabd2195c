/*
 * Overrides the OK handling to send its own notification, so an OK callback set by
 * AlertViewCommand::show does not run for this alert.
 */
#include "physics/view/alert/LoginOutAlertView.h"

#include "physics/data/AppStr.h"
#include "physics/model/Locale.h"
#include "platform/mvc/Facade.h"

namespace physics {

LoginOutAlertView::LoginOutAlertView() : AlertViewAbstract(Locale::getInstance().getProperty("exit")) {
  type = "LoginOutAlertView";
  // Set in the constructor because the body field takes its colour when first made.
  bodyTextColor = 0x000000;
}

void LoginOutAlertView::buttonTriggered(platform::display::Event& event) {
  if (_okButton && event.target() == _okButton.get()) {
    platform::mvc::Facade::current().sendNotification(AppStr::LOGIN_OUT);
  } else if (cancelButtonCallback) {
    cancelButtonCallback();
  }
}

}  // namespace physics
