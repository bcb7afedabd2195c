/*
 * Keeps one exit handler per context and runs it on request; setHandler() must come before exit()
 * for the request to have an effect.
 */
#include "physics/utils/AppExit.h"

#include "physics/logging/Printer.h"
#include "platform/core/Context.h"

namespace physics {

namespace {
struct Handler {
  std::function<void()> fn;
};
}  // namespace

void AppExit::setHandler(std::function<void()> handler) {
  // A later handler replaces the earlier one.
  platform::core::Context::current().instance<Handler>().fn = std::move(handler);
}

void AppExit::exit() {
  auto& h = platform::core::Context::current().instance<Handler>();
  if (h.fn)
    h.fn();
  else
    Printer::print("AppExit", "exit requested, but the program has no exit handler");
}

}  // namespace physics
