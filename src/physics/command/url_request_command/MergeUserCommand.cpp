/*
 * Settles what happens to the device's guest once somebody has logged in or registered. Without a
 * stored guest address it does nothing; otherwise the body's email and the stored server id tell
 * the guest itself from another account, and only the latter leads to a merge request.
 */
#include "physics/command/url_request_command/MergeUserCommand.h"

#include "physics/data/AppStr.h"
#include "physics/data/UserData.h"
#include "physics/logging/Printer.h"

namespace physics {

using platform::core::Value;

void MergeUserCommand::execute(const platform::mvc::Notification& note) {
  body_ = note.getBody().value();
  auto store = users();
  if (!store) return;
  const auto guest = store->getGuestID();
  if (!guest) return;
  const Value& email = body_["email"];
  if (email.isString() && email.asString() == *guest) {
    // The guest's own registration: remember its server id.
    store->saveDBGuestID(body_["userid"].isNullish() ? std::string() : body_["userid"].toString());
    return;
  }
  auto proxy = requests();
  if (!proxy) return;
  const auto oldId = store->getDBGuestID();
  // The guest's own login: nothing to merge into itself.
  if (oldId && *oldId == std::to_string(UserData::getInstance()->userid)) return;
  // A guest whose server id was never stored is sent as an explicit null.
  body_["olduid"] = oldId ? Value(*oldId) : Value::null();
  auto me = self<MergeUserCommand>();
  proxy->mergeUser(
      body_,
      [me, store](const Value& reply) {
        if (!URLRequestProxy::errcodeIsZero(reply)) return;
        // The guest files go only when the current user is no guest, as a guest session still
        // needs them.
        if (!store->isGuest()) store->removeGuestInfo();
        me->sendNotification(AppStr::AUTO_LOGIN_COMMAND);
      },
      [](const std::string& why) { Printer::print("MergeUserCommand", "merge failed", why); });
}

}  // namespace physics
