/*
 * Decides once which platform id applies and answers the desktop and mobile questions from it.
 * osType() fills a slot in the Context on first use, and the other queries go through it, so a
 * changed setting shows only after reset().
 */
#include "physics/utils/OS.h"

#include <sys/utsname.h>

#include <optional>

#include "platform/core/Context.h"
#include "platform/core/Settings.h"

namespace physics {
namespace {
// The id found, kept in the Context beside the setting it came from.
struct OsSlot {
  // Unset means not looked up yet; an empty string is a valid result, so a failed match is not
  // retried.
  std::optional<std::string> id;
};
std::optional<std::string>& cached() { return platform::core::Context::current().instance<OsSlot>().id; }

std::string systemDescription() {
  utsname u{};
  if (uname(&u) != 0) return {};
  return std::string(u.sysname) + " " + u.release;
}
}  // namespace

std::string OS::fromDescription(const std::string& d) {
  if (d.find("iPhone") != std::string::npos) return IOS;
  // Must come before the plain "Windows" test, which would match this text too.
  if (d.find("Windows 8") != std::string::npos) return WINDOWS8;
  if (d.find("Windows") != std::string::npos) return WINDOWS;
  if (d.find("Linux") != std::string::npos) return LINUX;
  if (d.find("Mac") != std::string::npos) return MAC;
  return {};
}

const std::string& OS::osType() {
  auto& id = cached();
  if (!id) {
    std::string setting = platform::core::Settings::instance().get("os");
    // The setting is taken as it stands, without a check against the known ids.
    id = setting.empty() ? fromDescription(systemDescription()) : setting;
  }
  // The reference points into the Context slot, so it must not be kept across reset().
  return *id;
}

bool OS::isDesktop() {
  const std::string& t = osType();
  return t == WINDOWS || t == WINDOWS8 || t == MAC || t == LINUX;
}

bool OS::isMobile() {
  const std::string& t = osType();
  return t == ANDROID || t == IOS;
}

void OS::reset() { cached().reset(); }

}  // namespace physics
