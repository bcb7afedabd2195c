#pragma once
// Tween: animates numbers of a target over a time of frames: display
// object properties by name ("x", "y", "scaleX", "scaleY", "scale",
// "rotation", "alpha", "pivotX", "pivotY", "skewX", "skewY", "width",
// "height") or any value through a getter and a setter. Start values are
// read when the tween starts (after its delay). Repeats (0: for ever), with
// an optional delay between and reversal on every second run; onStart,
// onUpdate, onRepeat and onComplete callbacks. The target is held weakly: a
// tween whose target is gone completes silently.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Animatable.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Transitions.h"

namespace platform::display {

class Tween : public Animatable {
 public:
  using Callback = std::function<void()>;

  // A tween of a display object's properties.
  static std::shared_ptr<Tween> create(const std::shared_ptr<DisplayObject>& target, double seconds,
                                       const std::string& transition = "linear");
  // A tween of values reached through setters, alive while `owner` is.
  static std::shared_ptr<Tween> forOwner(std::weak_ptr<const void> owner, double seconds,
                                         const std::string& transition = "linear");

  // Animates a named display object property to `endValue`.
  Tween& animate(const std::string& property, double endValue);
  // Animates a value read by `get` and written by `set` to `endValue`.
  Tween& animate(std::function<double()> get, std::function<void(double)> set, double endValue);
  Tween& moveTo(double x, double y) { return animate("x", x).animate("y", y); }
  Tween& scaleTo(double s) { return animate("scaleX", s).animate("scaleY", s); }
  Tween& fadeTo(double alpha) { return animate("alpha", alpha); }
  // The end value of a named property, NaN when it is not animated.
  double getEndValue(const std::string& property) const;

  Tween& setDelay(double seconds);
  Tween& setRepeatCount(int n) {
    repeatCount_ = n;
    return *this;
  }
  Tween& setRepeatDelay(double seconds) {
    repeatDelay_ = seconds;
    return *this;
  }
  Tween& setReverse(bool on) {
    reverse_ = on;
    return *this;
  }
  Tween& setTransition(const std::string& name) {
    transition_ = Transitions::get(name);
    return *this;
  }
  Tween& onStart(Callback f) {
    onStart_ = std::move(f);
    return *this;
  }
  Tween& onUpdate(Callback f) {
    onUpdate_ = std::move(f);
    return *this;
  }
  Tween& onRepeat(Callback f) {
    onRepeat_ = std::move(f);
    return *this;
  }
  Tween& onComplete(Callback f) {
    onComplete_ = std::move(f);
    return *this;
  }

  double totalTime() const { return totalTime_; }
  // Seconds into the current run (negative during a delay).
  double currentTime() const { return currentTime_; }
  // The eased ratio of the current run, 0 to 1.
  double progress() const { return progress_; }
  int repeatCount() const { return repeatCount_; }

  void advanceTime(double seconds) override;
  bool isComplete() const override { return complete_; }
  const void* animationTarget() const override { return targetKey_; }

 private:
  Tween(std::weak_ptr<const void> owner, const void* key, double seconds, const std::string& transition)
      : owner_(std::move(owner)),
        owned_(!owner_.expired()),
        targetKey_(key),
        totalTime_(seconds > 0 ? seconds : 0),
        transition_(Transitions::get(transition)) {}

  struct Property {
    std::string name;
    std::function<double()> get;
    std::function<void(double)> set;
    double start = 0, end = 0;
  };

  std::weak_ptr<const void> owner_;
  bool owned_;
  std::weak_ptr<DisplayObject> object_;
  const void* targetKey_;
  double totalTime_, currentTime_ = 0, progress_ = 0, repeatDelay_ = 0;
  int repeatCount_ = 1, cycle_ = 0;
  bool reverse_ = false, started_ = false, complete_ = false;
  Transitions::Curve transition_;
  std::vector<Property> properties_;
  Callback onStart_, onUpdate_, onRepeat_, onComplete_;
};

}  // namespace platform::display
