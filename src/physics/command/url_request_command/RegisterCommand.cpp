#include "physics/command/url_request_command/RegisterCommand.h"

#include "physics/data/AppStr.h"

namespace physics {

using platform::core::Value;

void RegisterCommand::execute(const platform::mvc::Notification& note) {
  body_ = note.getBody().value();
  auto proxy = requests();
  if (!proxy) return;
  auto me = self<RegisterCommand>();
  proxy->register_(body_, [me](const Value& reply) {
    if (!URLRequestProxy::errcodeIsZero(reply)) {
      me->sendNotification(AppStr::REGISTER_FAILURE, reply);
      return;
    }
    if (!hasData(reply)) return;
    const Value& data = reply["data"];
    me->sendNotification(AppStr::REGISTER_SUCCESSFULLY, data);
    me->body_["userid"] = data["userid"];
    me->sendNotification(AppStr::USER_DATA_MERGE_COMMAND, me->body_);
    me->sendNotification(AppStr::GET_USER_DATA_COMMAND);
  });
}

}  // namespace physics
