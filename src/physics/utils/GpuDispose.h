#pragma once
// GpuDispose: deferred disposal of display objects that left the bench. A
// queued object waits for the next frames of the GPU stage and is disposed
// then, one queued object per frame, so that removing a large apparatus does
// not stall one frame. The frame listener is attached only while objects
// wait. Lives in the Context.

#include <deque>
#include <memory>

#include "platform/display/EventDispatcher.h"

namespace platform::display {
class DisplayObject;
class Stage;
}  // namespace platform::display

namespace physics {

class GpuDispose {
 public:
  // Puts the object at the end of the queue. A container has its children
  // (and their descendants, with the textures they own alone) disposed, not
  // itself; any other object is disposed itself. Without a GPU stage the
  // object is disposed at once.
  static void disposeAll(const std::shared_ptr<platform::display::DisplayObject>& object);

  // Objects still waiting.
  static std::size_t pending();

  ~GpuDispose();

 private:
  void onFrame();
  void detach();

  std::deque<std::shared_ptr<platform::display::DisplayObject>> queue_;
  std::weak_ptr<platform::display::DisplayObject> stage_;
  const platform::display::Stage* stageKey_ = nullptr;
  platform::display::EventDispatcher::ListenerId listener_ = 0;
};

}  // namespace physics
