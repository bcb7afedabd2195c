/*
 * Posts a synchronisation request and reports the reply or the failure through Printer, leaving
 * the user record untouched.
 */
#include "physics/command/url_request_command/SynchronousDataCommand.h"

#include "physics/logging/Printer.h"
#include "platform/core/JsonUtil.h"

namespace physics {

using platform::core::Value;

void SynchronousDataCommand::execute(const platform::mvc::Notification& note) {
  auto proxy = requests();
  if (!proxy) return;
  const Value& body = note.getBody().value();
  // A body that is no object, such as a missing one, becomes an empty record, so the request is
  // still sent.
  Value record = body.isObject() ? body : Value::object();
  proxy->synchronousData(
      record,
      [](const Value& reply) {
        // The reply's copy of the request is left out: it says nothing new.
        Value shown = reply;
        // Erased from the copy, as the reply itself is const.
        if (shown.isObject()) shown.erase("obj");
        Printer::print("SynchronousDataCommand", "reply", platform::core::jsonutil::stringify(shown));
      },
      [](const std::string& why) { Printer::print("SynchronousDataCommand", "failed", why); });
}

}  // namespace physics
