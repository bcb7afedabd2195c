/*
 * Holds argument lists in a queue until start-up is done, then update() empties it from the front
 * and passes each list to the listeners.
 */
#include "platform/runtime/Invocation.h"

#include <algorithm>

#include "platform/core/Context.h"
#include "platform/core/ErrorBorder.h"

namespace platform::runtime {

Invocation& Invocation::instance() { return core::Context::current().instance<Invocation>(); }

Invocation::Id Invocation::subscribe(Listener listener) {
  listeners_.emplace_back(next_, std::move(listener));
  return next_++;
}

void Invocation::unsubscribe(Id id) {
  std::erase_if(listeners_, [id](auto& entry) { return entry.first == id; });
}

void Invocation::setStartArguments(Arguments arguments) {
  // The start invocation goes before any later one.
  if (startQueued_ && !queue_.empty())
    queue_.front() = std::move(arguments);
  else
    queue_.push_front(std::move(arguments));
  startQueued_ = true;
}

void Invocation::invoke(Arguments arguments) { queue_.push_back(std::move(arguments)); }

// The loop tests the queue afresh, so a list that a listener adds with invoke() goes out in this
// same call. Listeners are copied per list: one unsubscribed midway still gets the current list,
// and a new one starts with the next.
void Invocation::update() {
  if (!ready_) return;
  while (!queue_.empty()) {
    Arguments args = std::move(queue_.front());
    queue_.pop_front();
    // A listener may subscribe or unsubscribe others: deliver to a copy.
    auto listeners = listeners_;
    for (auto& [id, listener] : listeners)
      if (listener) core::guard("invocation", [&] { listener(args); });
  }
}

}  // namespace platform::runtime
