#pragma once
// Event: something that happened to a display object (or the native stage),
// delivered to the listeners of its type. A bubbling event goes from its
// target up through every ancestor; there is no capture phase. `data`
// carries a payload (a Value, or a live object).

#include <string>

#include "platform/core/Body.h"

namespace platform::display {

class EventDispatcher;

class Event {
 public:
  // Types the display tree sends itself.
  static constexpr const char* ADDED = "added";                  // bubbles, on the added child
  static constexpr const char* REMOVED = "removed";              // bubbles, before the removal
  static constexpr const char* ADDED_TO_STAGE = "addedToStage";  // to the object and each descendant
  static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
  static constexpr const char* ENTER_FRAME = "enterFrame";  // every frame, see EnterFrameEvent
  static constexpr const char* RESIZE = "resize";           // native stage
  static constexpr const char* ACTIVATE = "activate";       // native stage: focus gained
  static constexpr const char* DEACTIVATE = "deactivate";   // native stage: focus lost
  static constexpr const char* CHANGE = "change";
  static constexpr const char* COMPLETE = "complete";
  static constexpr const char* TRIGGERED = "triggered";

  explicit Event(std::string type, bool bubbles = false, core::Body data = {})
      : type_(std::move(type)), bubbles_(bubbles), data_(std::move(data)) {}
  virtual ~Event() = default;

  const std::string& type() const { return type_; }
  bool bubbles() const { return bubbles_; }
  const core::Body& data() const { return data_; }
  // The object the event was dispatched on, and the one whose listeners run now.
  EventDispatcher* target() const { return target_; }
  EventDispatcher* currentTarget() const { return currentTarget_; }

  // No further object of the bubbling chain hears the event (the current
  // object's other listeners still do).
  void stopPropagation() { stopsPropagation_ = true; }
  // Not even the current object's remaining listeners hear it.
  void stopImmediatePropagation() {
    stopsPropagation_ = true;
    stopsImmediately_ = true;
  }
  bool propagationStopped() const { return stopsPropagation_; }
  bool immediatePropagationStopped() const { return stopsImmediately_; }

 protected:
  // For events dispatched along several chains (touches).
  void resetPropagation() { stopsPropagation_ = stopsImmediately_ = false; }

 private:
  friend class EventDispatcher;
  std::string type_;
  bool bubbles_;
  core::Body data_;
  EventDispatcher* target_ = nullptr;
  EventDispatcher* currentTarget_ = nullptr;
  bool stopsPropagation_ = false, stopsImmediately_ = false;
};

}  // namespace platform::display
