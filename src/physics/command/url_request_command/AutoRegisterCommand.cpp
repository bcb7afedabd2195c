/*
 * Gives the device a guest session without asking the user for anything. Offline it announces a
 * local guest record and stops. Otherwise the two stored values, the guest address and its server
 * id, decide whether a login or a registration is sent; this command only builds the body and puts
 * up the prompt, while LoginCommand or RegisterCommand talks to the server.
 */
#include "physics/command/url_request_command/AutoRegisterCommand.h"

#include <cmath>
#include <cstdint>

#include "physics/data/AppStr.h"
#include "physics/data/UrlPathStr.h"
#include "physics/data/UserData.h"
#include "physics/model/Locale.h"
#include "physics/view/alert/AlertIconAssets.h"
#include "physics/view/alert/AlertViewCommand.h"
#include "platform/core/Random.h"
#include "platform/core/Settings.h"
#include "platform/runtime/SystemInfo.h"

namespace physics {

using platform::core::Value;

// A release build with r = 0.5 gives floor(499999999.5), so "visit499999999". The debug range
// exceeds 32 bits and wraps: r = 0.25 gives 2499999999, which becomes 2499999999 - 4294967296 =
// -1794967297, so the address starts "QX-1794967297". The cast through unsigned keeps just the low
// 32 bits.
std::string AutoRegisterCommand::guestAddress(double r, bool debugBuild) {
  const std::string domain = platform::core::Settings::instance().get("guestEmailDomain");
  if (debugBuild) {
    const auto wide = static_cast<std::int64_t>(std::floor(r * 9999999999.0));
    const auto cut = static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(wide)));
    return "QX" + std::to_string(cut) + "@" + domain;
  }
  return "visit" + std::to_string(static_cast<std::int64_t>(std::floor(r * 999999999.0))) + "@" + domain;
}

void AutoRegisterCommand::execute(const platform::mvc::Notification&) {
  if (UrlPathStr::getInstance().offline()) {
    // Nobody to register with: the device's own guest keeps the lab usable.
    sendNotification(AppStr::LOGIN_SUCCESSFULLY, UserData::guest()->toValue());
    return;
  }
  auto store = users();
  if (!store) return;
  const std::string password = platform::core::Settings::instance().get("guestPassword");
  const auto& paths = UrlPathStr::getInstance();
  auto& locale = Locale::getInstance();
  Value request = Value::object();
  const auto guest = store->getGuestID();
  // Both values are needed: an address without a server id has no confirmed registration, so
  // logging in with it could fail.
  if (guest && store->getDBGuestID()) {
    request["url"] = paths.LOGIN_URL;
    // The address travels as `username` here, so the later merge finds no `email` and recognises
    // the guest by its server id instead.
    request["username"] = *guest;
    request["password"] = password;
    sendNotification(AppStr::LOGIN_COMMAND, request);
    AlertViewCommand::popUpPrompts(locale.getProperty("loading"), -1, AlertIconAssets::loading());
    return;
  }
  std::string address;
  if (guest) {
    address = *guest;
  } else {
    // The address is no secret: the program's one random source draws it.
    address = guestAddress(platform::core::Random::instance().uniform01(),
                           platform::runtime::SystemInfo::isDebugger());
    // Stored before anything is sent, so a later start uses the same address.
    store->saveGuestID(address);
  }
  request["url"] = paths.REGISTER_URL;
  // RegisterCommand and MergeUserCommand compare this field with the stored address to recognise
  // the guest's own registration.
  request["email"] = address;
  request["password"] = password;
  sendNotification(AppStr::REGISTER_COMMAND, request);
  AlertViewCommand::popUpPrompts(locale.getProperty("registering"), -1, AlertIconAssets::loading());
}

}  // namespace physics
