#include "physics/command/url_request_command/LoginCommand.h"

#include "physics/data/AppStr.h"
#include "physics/model/Locale.h"
#include "physics/view/alert/AlertViewCommand.h"

namespace physics {

using platform::core::Value;

void LoginCommand::execute(const platform::mvc::Notification& note) {
  body_ = note.getBody().value();
  auto proxy = requests();
  if (!proxy) return;
  auto me = self<LoginCommand>();
  proxy->login(
      body_,
      [me, proxy](const Value& reply) {
        proxy->userLoginCompleteFunc(reply);
        if (URLRequestProxy::errcodeIsZero(reply) && hasData(reply))
          me->sendNotification(AppStr::USER_DATA_MERGE_COMMAND, URLRequestProxy::withoutSecrets(me->body_));
      },
      [](const std::string&) {
        AlertViewCommand::popUpPrompts(Locale::getInstance().getProperty("net_error"), 1000);
      });
}

}  // namespace physics
