/*
 * Answers network questions through the device toolkit, asking it anew on each call; getNetType()
 * builds on isConnected().
 */
#include "physics/utils/AndroidTool.h"

#include "platform/core/Context.h"
#include "platform/runtime/RuntimeServices.h"

namespace physics {

AndroidTool& AndroidTool::getInstance() { return platform::core::Context::current().instance<AndroidTool>(); }

bool AndroidTool::isConnected() {
  return platform::runtime::RuntimeServices::instance().deviceToolkit().isNetworkConnected();
}

std::optional<std::string> AndroidTool::getNetType() {
  // None means offline, which callers can tell apart from a connection of unknown type.
  if (!isConnected()) return std::nullopt;
  return std::string("unknown");
}

}  // namespace physics
