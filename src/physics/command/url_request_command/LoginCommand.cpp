#include "physics/command/url_request_command/LoginCommand.h"

#include "physics/data/AppStr.h"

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
        if (!URLRequestProxy::errcodeIsZero(reply)) return;
        // An acceptance without a profile logs nobody in: a wait for it ends as a failure.
        if (!hasData(reply)) {
          if (waiting()) promptFailure();
          return;
        }
        me->sendNotification(AppStr::USER_DATA_MERGE_COMMAND, URLRequestProxy::withoutSecrets(me->body_));
      },
      [](const std::string& why) { promptFailure(why); });
}

}  // namespace physics
