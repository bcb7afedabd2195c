/*
 * Checks a request field by field, then sends it as a notification; a malformed name or type is
 * refused before anything is sent.
 */
#include "physics/automation/NotifyHandler.h"

#include "physics/PhysicsFacade.h"
#include "platform/core/Value.h"

namespace physics::automation {

using platform::runtime::automation::AutomationServer;

void installNotifyHandler(AutomationServer& server) {
  server.registerHandler("notify", [](const AutomationServer::Json& request, AutomationServer::Reply reply) {
    auto name = request.find("name");
    // The order counts: the end test guards the access, and is_string guards get, which throws for
    // other JSON types.
    if (name == request.end() || !name->is_string() || name->get<std::string>().empty()) {
      reply.fail("notify needs a name");
      return;
    }
    platform::core::Body body;
    if (auto b = request.find("body"); b != request.end()) body = platform::core::Value::fromJson(*b);
    std::string type;
    if (auto t = request.find("type"); t != request.end()) {
      if (!t->is_string()) {
        reply.fail("notify's type must be a text");
        return;
      }
      type = t->get<std::string>();
    }
    PhysicsFacade::getInstance().sendNotification(name->get<std::string>(), std::move(body), type);
    // Reached after sendNotification has returned, so ok does not overtake the sending.
    reply.ok();
  });
}

}  // namespace physics::automation
