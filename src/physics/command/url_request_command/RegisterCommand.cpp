#include "physics/command/url_request_command/RegisterCommand.h"

#include "physics/data/AppStr.h"

namespace physics {

using platform::core::Value;

void RegisterCommand::execute(const platform::mvc::Notification& note) {
  body_ = note.getBody().value();
  auto proxy = requests();
  if (!proxy) return;
  auto me = self<RegisterCommand>();
  proxy->register_(
      body_,
      [me](const Value& reply) {
        if (!URLRequestProxy::errcodeIsZero(reply)) {
          me->forgetRefusedGuest();
          me->sendNotification(AppStr::REGISTER_FAILURE, reply);
          return;
        }
        // An acceptance without a profile registers nobody: a wait for it ends as a failure.
        if (!hasData(reply)) {
          if (waiting()) promptFailure();
          return;
        }
        const Value& data = reply["data"];
        me->sendNotification(AppStr::REGISTER_SUCCESSFULLY, data);
        me->body_["userid"] = data["userid"];
        me->sendNotification(AppStr::USER_DATA_MERGE_COMMAND, URLRequestProxy::withoutSecrets(me->body_));
        me->sendNotification(AppStr::GET_USER_DATA_COMMAND);
      },
      // The layer announces a network failure itself; an unreadable reply is prompted here.
      [](const std::string& why) {
        if (URLRequestProxy::unreadable(why)) promptFailure(why);
      });
}

void RegisterCommand::forgetRefusedGuest() {
  auto store = users();
  if (!store) return;
  const Value& email = body_["email"];
  const auto guest = store->getGuestID();
  // The server will never take this address: the next guest login makes a new one.
  if (guest && email.isString() && email.asString() == *guest && !store->getDBGuestID())
    store->removeGuestInfo();
}

}  // namespace physics
