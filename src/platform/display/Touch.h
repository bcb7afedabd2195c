#pragma once
// Touch: one finger (or the mouse) as the touch events report it: id,
// phase, where it is and was on the stage, the object it first hit (the
// target, kept for the touch's life once it began), the tap count and the
// time of its last change (ms of the program clock).

#include <memory>

#include "platform/display/DisplayObject.h"
#include "platform/display/Point.h"
#include "platform/display/TouchPhase.h"

namespace platform::display {

class Touch {
 public:
  explicit Touch(int id) : id_(id) {}

  int id() const { return id_; }
  TouchPhase phase() const { return phase_; }
  double globalX() const { return globalX_; }
  double globalY() const { return globalY_; }
  double previousGlobalX() const { return previousGlobalX_; }
  double previousGlobalY() const { return previousGlobalY_; }
  // Null once the target has been destroyed.
  std::shared_ptr<DisplayObject> target() const { return target_.lock(); }
  int tapCount() const { return tapCount_; }
  double timestamp() const { return timestamp_; }

  // The position (and the previous one) in `space`'s units.
  Point getLocation(const DisplayObject& space) const { return space.globalToLocal({globalX_, globalY_}); }
  Point getPreviousLocation(const DisplayObject& space) const {
    return space.globalToLocal({previousGlobalX_, previousGlobalY_});
  }
  // The movement since the previous change, in `space`'s units.
  Point getMovement(const DisplayObject& space) const {
    Point a = getLocation(space), b = getPreviousLocation(space);
    return {a.x - b.x, a.y - b.y};
  }
  // True when the target is `object` or lies inside it.
  bool isTouching(const DisplayObject& object) const;

  void setPhase(TouchPhase p) { phase_ = p; }
  void setPosition(double x, double y) {
    previousGlobalX_ = globalX_;
    previousGlobalY_ = globalY_;
    globalX_ = x;
    globalY_ = y;
  }
  void setTarget(const std::shared_ptr<DisplayObject>& t) { target_ = t; }
  void setTapCount(int n) { tapCount_ = n; }
  void setTimestamp(double ms) { timestamp_ = ms; }

 private:
  int id_;
  TouchPhase phase_ = TouchPhase::Hover;
  double globalX_ = 0, globalY_ = 0, previousGlobalX_ = 0, previousGlobalY_ = 0;
  std::weak_ptr<DisplayObject> target_;
  int tapCount_ = 0;
  double timestamp_ = 0;
};

}  // namespace platform::display
