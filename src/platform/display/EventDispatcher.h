#pragma once
// EventDispatcher: keeps listeners by event type, called in registration
// order. A listener added while an event is being delivered hears only
// later events; one removed during a delivery is not called any more, not
// even for that event. An exception from a listener is logged and the
// delivery goes on. Display objects dispatch bubbling events up their
// parent chain, fixed when the dispatch starts.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Event.h"

namespace platform::display {

class EventDispatcher {
 public:
  using Listener = std::function<void(Event&)>;
  using ListenerId = std::uint64_t;

  EventDispatcher() = default;
  virtual ~EventDispatcher() = default;
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  // Returns an id for removeEventListener.
  ListenerId addEventListener(const std::string& type, Listener listener);
  void removeEventListener(const std::string& type, ListenerId id);
  // Removes every listener of `type` (all types when empty).
  void removeEventListeners(const std::string& type = {});
  bool hasEventListener(const std::string& type) const;

  // Delivers the event here (and up the parent chain when it bubbles).
  virtual void dispatchEvent(Event& event);
  // Makes and delivers an Event.
  void dispatchEventWith(const std::string& type, bool bubbles = false, core::Body data = {});

 protected:
  friend class TouchEvent;
  // The next object of the bubbling chain (display objects: the parent).
  virtual EventDispatcher* bubbleParent() const { return nullptr; }
  // Told when the object gets its first listener of `type`.
  virtual void firstListenerAdded(const std::string& type) {}
  // Keeps the object alive while its listeners run (display objects are shared).
  virtual std::shared_ptr<const void> keepAlive() const { return nullptr; }
  // Calls this object's listeners of the event's type; the event's
  // currentTarget becomes this object.
  void invokeListeners(Event& event);
  // Sets the event's target (the start of its chain).
  static void setTarget(Event& event, EventDispatcher* target) { event.target_ = target; }

 private:
  struct Entry {
    ListenerId id;
    Listener fn;
    bool removed = false;
  };
  std::map<std::string, std::vector<std::shared_ptr<Entry>>> listeners_;
  ListenerId nextId_ = 1;
};

}  // namespace platform::display
