#pragma once
// DragUtil: lets a finger move a display object. After addDrag a touch that
// begins on the target moves it with the finger (in its parent's units) until
// removeDrag. The mode limits the direction: 1 sideways only, 2 up and down
// only, anything else both. The second and third arguments (a drag area and
// a callback in other callers' hands) are not used and may be empty.

#include <memory>

#include "platform/display/DisplayObject.h"

namespace mech {

class DragUtil {
 public:
  static constexpr int kHorizontal = 1, kVertical = 2;
  static void addDrag(const std::shared_ptr<platform::display::DisplayObject>& target, const void* = nullptr,
                      const void* = nullptr, int mode = 0);
  // Harmless for a target that was never given to addDrag.
  static void removeDrag(const std::shared_ptr<platform::display::DisplayObject>& target);
  static bool isDraggable(const platform::display::DisplayObject& target);
  // Moves `target` as a finger moving on it in `event` went (its parent's units), within `mode`.
  static void follow(platform::display::DisplayObject& target, platform::display::Event& event, int mode = 0);
};

}  // namespace mech
