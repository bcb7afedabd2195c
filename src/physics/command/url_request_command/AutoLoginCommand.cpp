#include "physics/command/url_request_command/AutoLoginCommand.h"

#include "physics/data/AppStr.h"
#include "physics/data/UserData.h"

namespace physics {

using platform::core::Value;

void AutoLoginCommand::execute(const platform::mvc::Notification&) {
  sendNotification(AppStr::LOGIN_SUCCESSFULLY, UserData::getInstance());
  auto proxy = requests();
  if (!proxy) return;
  auto me = self<AutoLoginCommand>();
  proxy->autoLogin(
      Value::object(),
      [me, proxy](const Value& reply) {
        me->judge(reply, [proxy](const Value& r) { proxy->userLoginCompleteFunc(r); });
      },
      [me](const std::string&) {
        me->sendNotification(AppStr::LOGIN_SUCCESSFULLY, UserData::getInstance());
      });
}

}  // namespace physics
