/*
 * Checks the setting and the request proxy, then sends one request with an empty object as its
 * parameters; one callback passes the reply on, the other logs the failure.
 */
#include "physics/command/ShowAdvertisingCommand.h"

#include "physics/logging/Printer.h"
#include "physics/model/AdvertisingProxy.h"
#include "physics/model/URLRequestProxy.h"
#include "platform/core/Settings.h"
#include "platform/mvc/Facade.h"

namespace physics {

void ShowAdvertisingCommand::execute(const platform::mvc::Notification&) {
  // Without an advert service there is nothing to ask.
  if (platform::core::Settings::instance().get("advertServer").empty()) return;
  auto requests = facade().retrieveProxy<URLRequestProxy>(URLRequestProxy::NAME);
  if (!requests) return;
  // Held weakly so that a pending request does not keep the proxy alive; a reply that arrives
  // after it is gone is dropped.
  std::weak_ptr<AdvertisingProxy> adverts = facade().retrieveProxy<AdvertisingProxy>(AdvertisingProxy::NAME);
  requests->adPicReq(
      platform::core::Value::object(),
      [adverts](const platform::core::Value& reply) {
        if (auto proxy = adverts.lock()) proxy->showpic(reply);
      },
      [](const std::string& why) { Printer::print("ShowAdvertisingCommand", "advert request failed", why); });
}

}  // namespace physics
