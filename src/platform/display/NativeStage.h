#pragma once
// NativeStage: the window as the runtime's native stage. It hears "resize"
// (the window's new size in points), "activate" and "deactivate" (focus
// gained and lost), "keyDown" / "keyUp" (KeyboardEvent) and the text typed
// while no display object has the focus.

#include "platform/display/EventDispatcher.h"

namespace platform::display {

class NativeStage : public EventDispatcher {
 public:
  // The window's size in points.
  int stageWidth() const { return width_; }
  int stageHeight() const { return height_; }
  void setSize(int w, int h) {
    width_ = w;
    height_ = h;
  }

 private:
  int width_ = 0, height_ = 0;
};

}  // namespace platform::display
