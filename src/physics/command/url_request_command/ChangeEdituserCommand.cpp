/*
 * Sends the edited profile fields and, once the judge passes the reply and its error code is zero,
 * copies them into the current user record and redraws the header from it. The values come from
 * the reply's `obj`, the request as it was sent, and not from a fresh profile.
 */
#include "physics/command/url_request_command/ChangeEdituserCommand.h"

#include "physics/data/UserData.h"
#include "physics/logging/Printer.h"
#include "physics/mediator/HeaderMediator.h"
#include "platform/mvc/Facade.h"

namespace physics {

using platform::core::Value;

void ChangeEdituserCommand::execute(const platform::mvc::Notification& note) {
  body_ = note.getBody().value();
  auto proxy = requests();
  if (!proxy) return;
  auto me = self<ChangeEdituserCommand>();
  proxy->changeEdituser(body_, [me](const Value& reply) {
    const int verdict = me->judge(reply, [me](const Value& r) {
      const Value& sent = r["obj"];
      // Without an `obj` record there is nothing to copy, so even an accepted reply changes
      // nothing locally.
      if (!URLRequestProxy::errcodeIsZero(r) || !sent.isObject()) {
        Printer::print("ChangeEdituserCommand", "profile not changed", r["errcode"].toString());
        return;
      }
      auto record = UserData::getInstance();
      // Only what was sent: a field the user left alone keeps its value.
      for (const char* key : {"nickname", "gender", "schoolname", "zhiwei"})
        if (sent.has(key)) record->setMember(key, sent[key]);
      if (auto header = me->facade().retrieveMediator<HeaderMediator>(HeaderMediator::NAME))
        header->changePersonalViewState(record);
    });
    // The callback above runs just for verdict 0, so other verdicts are logged here.
    if (verdict != 0) Printer::print("ChangeEdituserCommand", "profile not changed", "ret", verdict);
  });
}

}  // namespace physics
