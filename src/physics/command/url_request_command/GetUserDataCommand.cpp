/*
 * Requests the current user's profile and announces it after two checks: the judge must pass the
 * reply, then it must have a zero error code and a profile. Otherwise no success notification goes
 * out.
 */
#include "physics/command/url_request_command/GetUserDataCommand.h"

#include "physics/data/AppStr.h"

namespace physics {

using platform::core::Value;

void GetUserDataCommand::execute(const platform::mvc::Notification&) {
  auto proxy = requests();
  if (!proxy) return;
  auto me = self<GetUserDataCommand>();
  proxy->getInfo(Value::object(), [me](const Value& reply) {
    me->judge(reply, [me](const Value& r) {
      if (URLRequestProxy::errcodeIsZero(r) && hasData(r))
        me->sendNotification(AppStr::GET_USER_DATA_SUCCESSFULLY, r["data"]);
    });
  });
}

}  // namespace physics
