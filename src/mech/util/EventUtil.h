#pragma once
// EventUtil: taps that tolerate a little finger movement. A registration
// (display object, callback) arms on "began", disarms once the finger moves
// more than the allowed distance (stage units) from where it began, and
// calls the callback on "ended" while armed. One registration per pair;
// several callbacks may share an object. The table lives in the Context.

#include <functional>
#include <memory>

namespace platform::display {
class DisplayObject;
class TouchEvent;
}  // namespace platform::display

namespace mech {

class EventUtil {
 public:
  // A callback is known by this object: keep it to remove the registration.
  using OnClick = std::shared_ptr<const std::function<void(platform::display::TouchEvent&)>>;
  static OnClick callback(std::function<void(platform::display::TouchEvent&)> f) {
    return std::make_shared<const std::function<void(platform::display::TouchEvent&)>>(std::move(f));
  }

  static void addClickTouchEvent(const std::shared_ptr<platform::display::DisplayObject>& target,
                                 const OnClick& onClick, double validDis = 30);
  static void removeClickTouchEvent(const std::shared_ptr<platform::display::DisplayObject>& target,
                                    const OnClick& onClick);
  // Registrations on the target (0 when it is forgotten).
  static std::size_t registrations(const platform::display::DisplayObject& target);
};

}  // namespace mech
