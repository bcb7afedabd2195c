/*
 * Stores listeners by event type and delivers events to them, up the bubbling chain when asked.
 * Listeners live in shared entries whose removed flag links removal to delivery: removing sets the
 * flag and drops the entry, and a delivery walking its own copy of the list checks the flag before
 * a call. dispatchEvent resets the event and fixes the chain, then invokeListeners serves one
 * object after another until propagation stops.
 */
#include "platform/display/EventDispatcher.h"

#include <algorithm>

#include "platform/core/ErrorBorder.h"

namespace platform::display {

EventDispatcher::ListenerId EventDispatcher::addEventListener(const std::string& type, Listener listener) {
  ListenerId id = nextId_++;
  auto& list = listeners_[type];
  list.push_back(std::make_shared<Entry>(Entry{id, std::move(listener)}));
  // Emptied lists are erased from the map, so this fires again when a type gains a listener after
  // losing its last one.
  if (list.size() == 1) firstListenerAdded(type);
  return id;
}

void EventDispatcher::removeEventListener(const std::string& type, ListenerId id) {
  auto it = listeners_.find(type);
  if (it == listeners_.end()) return;
  auto& list = it->second;
  for (auto& e : list)
    if (e->id == id) e->removed = true;
  list.erase(std::remove_if(list.begin(), list.end(), [](auto& e) { return e->removed; }), list.end());
  if (list.empty()) listeners_.erase(it);
}

void EventDispatcher::removeEventListeners(const std::string& type) {
  for (auto& [t, list] : listeners_)
    if (type.empty() || t == type)
      for (auto& e : list) e->removed = true;
  if (type.empty())
    listeners_.clear();
  else
    listeners_.erase(type);
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
  auto it = listeners_.find(type);
  return it != listeners_.end() && !it->second.empty();
}

void EventDispatcher::invokeListeners(Event& event) {
  auto it = listeners_.find(event.type());
  event.currentTarget_ = this;
  if (it == listeners_.end()) return;
  // A snapshot: listeners added now wait for the next event. Most objects
  // have one listener of a type (a crowd's enter-frame): held alone.
  if (it->second.size() == 1) {
    // The extra reference keeps the function alive if the listener removes itself while it runs.
    std::shared_ptr<Entry> e = it->second.front();
    if (!e->removed) core::guard(event.type().c_str(), [&] { e->fn(event); });
    return;
  }
  auto snapshot = it->second;
  for (auto& e : snapshot) {
    if (e->removed) continue;
    core::guard(event.type().c_str(), [&] { e->fn(event); });
    if (event.immediatePropagationStopped()) break;
  }
}

void EventDispatcher::dispatchEvent(Event& event) {
  event.target_ = this;
  // Clearing the stop flags lets an event that was stopped earlier be dispatched again.
  event.stopsPropagation_ = event.stopsImmediately_ = false;
  if (!event.bubbles()) {
    const auto alive = keepAlive();
    invokeListeners(event);
    return;
  }
  std::vector<EventDispatcher*> chain;
  std::vector<std::shared_ptr<const void>> alive;
  for (EventDispatcher* d = this; d; d = event.bubbles() ? d->bubbleParent() : nullptr) {
    chain.push_back(d);
    // Held for the whole walk, since a listener low in the chain may release an object further up.
    alive.push_back(d->keepAlive());
  }
  for (EventDispatcher* d : chain) {
    d->invokeListeners(event);
    if (event.propagationStopped()) break;
  }
}

void EventDispatcher::dispatchEventWith(const std::string& type, bool bubbles, core::Body data) {
  // No one on the way listens, so no one could tell the event from none:
  // the force overlay adds and takes off thousands of labels a frame.
  bool heard = false;
  for (const EventDispatcher* d = this; d && !heard; d = bubbles ? d->bubbleParent() : nullptr)
    heard = d->hasEventListener(type);
  if (!heard) return;
  Event e(type, bubbles, std::move(data));
  dispatchEvent(e);
}

}  // namespace platform::display
