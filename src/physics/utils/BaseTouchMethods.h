#pragma once
// BaseTouchMethods: routes the touch phases of one display object to three
// optional callbacks (began, moved, ended).

#include <functional>
#include <memory>

#include "platform/display/DisplayObject.h"
#include "platform/display/Touch.h"

namespace platform::display {
class TouchEvent;
}

namespace physics {

class BaseTouchMethods : public std::enable_shared_from_this<BaseTouchMethods> {
 public:
  using Callback = std::function<void(platform::display::TouchEvent&)>;
  static std::shared_ptr<BaseTouchMethods> create() {
    return std::shared_ptr<BaseTouchMethods>(new BaseTouchMethods());
  }
  ~BaseTouchMethods() { removeTouchEvent(); }

  // Listens on `object`; the touch is taken on `touchTarget` when given, else on the object.
  void addTouchEvent(const std::shared_ptr<platform::display::DisplayObject>& object,
                     const std::shared_ptr<platform::display::DisplayObject>& touchTarget = nullptr);
  void removeTouchEvent();

  Callback touchBeganFunction, touchMovedFunction, touchEndedFunction;
  // The touch of the last handled event.
  std::shared_ptr<platform::display::Touch> touch;

 private:
  BaseTouchMethods() = default;
  std::weak_ptr<platform::display::DisplayObject> object_, target_;
  std::uint64_t listener_ = 0;
};

}  // namespace physics
