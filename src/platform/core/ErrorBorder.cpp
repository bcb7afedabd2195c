/*
 * Catches exceptions at the program's borders and turns them into messages. guard() builds the
 * text, and reportUncaughtError() offers it to the installed handler, then to the log if there is
 * none or it throws.
 */
#include "platform/core/ErrorBorder.h"

#include <exception>

#include "platform/core/Context.h"
#include "platform/core/Log.h"

namespace platform::core {
namespace {
// Held in the Context, so a reset drops the handler and the default applies again.
struct HandlerSlot {
  UncaughtErrorHandler handler;
};
}  // namespace

void setUncaughtErrorHandler(UncaughtErrorHandler handler) {
  Context::current().instance<HandlerSlot>().handler = std::move(handler);
}

void reportUncaughtError(const std::string& message) {
  // A copy, so a handler that installs another one while running does not destroy itself.
  auto handler = Context::current().instance<HandlerSlot>().handler;
  if (handler) {
    try {
      handler(message);
      return;
    } catch (...) {
      // A failing handler must not take the program down; fall back to the log.
    }
  }
  log::write("uncaught error: " + message);
}

bool guard(const char* where, const std::function<void()>& fn) {
  try {
    fn();
    return true;
  } catch (const std::exception& e) {
    reportUncaughtError(std::string(e.what()) + " (in " + where + ")");
  } catch (...) {
    reportUncaughtError(std::string("unknown error (in ") + where + ")");
  }
  return false;
}

}  // namespace platform::core
