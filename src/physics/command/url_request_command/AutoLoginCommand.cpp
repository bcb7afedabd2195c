#include "physics/command/url_request_command/AutoLoginCommand.h"

#include "physics/data/AppStr.h"
#include "physics/data/UserData.h"
#include "physics/mediator/HeaderMediator.h"
#include "physics/view/alert/AlertViewCommand.h"
#include "platform/mvc/Facade.h"

namespace physics {

using platform::core::Value;

void AutoLoginCommand::execute(const platform::mvc::Notification&) {
  announceStored();
  auto proxy = requests();
  if (!proxy) return;
  auto me = self<AutoLoginCommand>();
  proxy->autoLogin(
      Value::object(),
      [me, proxy](const Value& reply) {
        // A verdict the judge does not know leaves the stored profile as
        // after a failure, and ends the wait.
        if (!judged(reply)) return me->announceStored();
        me->judge(reply, [me, proxy](const Value& r) {
          if (!URLRequestProxy::errcodeIsZero(r)) {
            // The server refused the stored key: the stored profile may not
            // stay logged in. Logging out first lets the refusal's prompt
            // stand over the guest login that the logout starts.
            me->sendNotification(AppStr::LOGIN_OUT);
            proxy->userLoginCompleteFunc(r);
            return;
          }
          if (hasData(r)) {
            proxy->userLoginCompleteFunc(r);
          } else if (r.has("data") && !r["data"].isNull()) {
            me->announceStored();  // a profile that is no record
          } else {
            // The server confirms the stored key: the stored profile stands, the wait is over.
            AlertViewCommand::hide();
            if (auto header = me->facade().retrieveMediator<HeaderMediator>(HeaderMediator::NAME))
              header->confirmOnline();
          }
        });
      },
      [me](const std::string&) { me->announceStored(); });
}

bool AutoLoginCommand::judged(const Value& reply) {
  const Value& ret = reply["ret"];
  if (!ret.isNumber()) return false;
  const double code = ret.toNumber();
  return code >= 0 && code <= 5 && code == static_cast<int>(code);
}

void AutoLoginCommand::announceStored() {
  // The stored profile, without its key: the record keeps the key it has.
  sendNotification(AppStr::LOGIN_SUCCESSFULLY,
                   URLRequestProxy::withoutSecrets(UserData::getInstance()->toValue()),
                   HeaderMediator::STORED_PROFILE);
}

}  // namespace physics
