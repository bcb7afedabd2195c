/*
 * Describes the system from the "os" setting, asking uname() only when the id is none of those
 * listed, and decides whether this counts as a debugger, where a value stored in the current
 * context outranks the build type.
 */
#include "platform/runtime/SystemInfo.h"

#include <sys/utsname.h>

#include <optional>

#include "platform/core/Context.h"
#include "platform/core/Settings.h"

namespace platform::runtime {

namespace {
struct DebuggerOverride {
  std::optional<bool> value;
};
}  // namespace

std::string SystemInfo::platformId() { return core::Settings::instance().get("os", "linux"); }

std::string SystemInfo::osDescription() {
  std::string id = platformId();
  if (id == "windows") return "Windows 10";
  if (id == "windows8") return "Windows 8";
  if (id == "mac") return "Mac OS X";
  if (id == "ISO") return "iPhone OS";
  if (id == "android") return "Linux (Android)";
  utsname u{};
  if (uname(&u) != 0) return "Linux";
  return std::string(u.sysname) + " " + u.release;
}

bool SystemInfo::isDebugger() {
  // The optional separates "not set" from a stored false, which still overrides a debug build.
  if (auto v = core::Context::current().instance<DebuggerOverride>().value) return *v;
#ifdef NDEBUG
  return false;
#else
  return true;
#endif
}

void SystemInfo::setDebuggerForTests(bool debugger) {
  core::Context::current().instance<DebuggerOverride>().value = debugger;
}

}  // namespace platform::runtime
