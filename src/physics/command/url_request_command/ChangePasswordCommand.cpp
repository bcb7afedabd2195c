/*
 * Posts the password change and turns the reply into a prompt of 1000 ms. The reply's `errcode`
 * alone decides between the success text and the localised error text with the failure face; the
 * result judge is not consulted, and no local record is changed.
 */
#include "physics/command/url_request_command/ChangePasswordCommand.h"

#include "physics/model/Locale.h"
#include "physics/view/alert/AlertIconAssets.h"
#include "physics/view/alert/AlertViewCommand.h"

namespace physics {

using platform::core::Value;

void ChangePasswordCommand::execute(const platform::mvc::Notification& note) {
  body_ = note.getBody().value();
  auto proxy = requests();
  if (!proxy) return;
  auto me = self<ChangePasswordCommand>();
  proxy->changePassword(body_, [me](const Value& reply) {
    auto& locale = Locale::getInstance();
    if (URLRequestProxy::errcodeIsZero(reply)) {
      AlertViewCommand::popUpPrompts(locale.getProperty("change_password_success"), 1000);
    } else {
      AlertViewCommand::popUpPrompts(locale.getErrorCode(reply["errcode"].toInt()), 1000,
                                     AlertIconAssets::failureFace());
    }
  });
}

}  // namespace physics
