/*
 * Moves numbers from their current values to end values as advanceTime() is called. animate()
 * stores a getter, a setter and an end value per property; advanceTime() moves one clock,
 * currentTime_, and writes all properties from the same eased ratio. The clock is negative while
 * the tween waits, for the first delay and for the pause between repeats alike, and runs from 0 to
 * totalTime_ during a pass. Properties and delay belong before the first running step.
 */
#include "platform/display/Tween.h"

#include <cmath>
#include <limits>

namespace platform::display {

std::shared_ptr<Tween> Tween::create(const std::shared_ptr<DisplayObject>& target, double seconds,
                                     const std::string& transition) {
  std::shared_ptr<Tween> t(new Tween(target, target.get(), seconds, transition));
  t->object_ = target;
  return t;
}

std::shared_ptr<Tween> Tween::forOwner(std::weak_ptr<const void> owner, double seconds,
                                       const std::string& transition) {
  // Read before the move below, which leaves owner empty. It is null if the owner is already gone.
  const void* key = owner.lock().get();
  return std::shared_ptr<Tween>(new Tween(std::move(owner), key, seconds, transition));
}

Tween& Tween::animate(const std::string& property, double endValue) {
  std::weak_ptr<DisplayObject> w = object_;
  // The closures hold the object weakly, so a tween does not keep it alive through them; once it
  // is gone, reads give 0 and writes do nothing.
  auto with = [w](auto fn) {
    return [w, fn](double v) {
      if (auto o = w.lock()) fn(*o, v);
    };
  };
  auto read = [w](auto fn) {
    return [w, fn]() -> double {
      auto o = w.lock();
      return o ? fn(*o) : 0.0;
    };
  };
  Property p;
  p.name = property;
  p.end = endValue;
  using D = DisplayObject;
  if (property == "x") {
    p.get = read([](D& o) { return o.x(); });
    p.set = with([](D& o, double v) { o.setX(v); });
  } else if (property == "y") {
    p.get = read([](D& o) { return o.y(); });
    p.set = with([](D& o, double v) { o.setY(v); });
  } else if (property == "scaleX") {
    p.get = read([](D& o) { return o.scaleX(); });
    p.set = with([](D& o, double v) { o.setScaleX(v); });
  } else if (property == "scaleY") {
    p.get = read([](D& o) { return o.scaleY(); });
    p.set = with([](D& o, double v) { o.setScaleY(v); });
  } else if (property == "scale") {
    // The start comes from scaleX alone, even where scaleY differs.
    p.get = read([](D& o) { return o.scaleX(); });
    p.set = with([](D& o, double v) { o.setScale(v); });
  } else if (property == "rotation") {
    // Through the unnormalised value, so a tween may turn more than half a turn.
    p.get = read([](D& o) { return o.rotation(); });
    p.set = with([](D& o, double v) { o.setRotation(v); });
  } else if (property == "alpha") {
    p.get = read([](D& o) { return o.alpha(); });
    p.set = with([](D& o, double v) { o.setAlpha(v); });
  } else if (property == "pivotX") {
    p.get = read([](D& o) { return o.pivotX(); });
    p.set = with([](D& o, double v) { o.setPivotX(v); });
  } else if (property == "pivotY") {
    p.get = read([](D& o) { return o.pivotY(); });
    p.set = with([](D& o, double v) { o.setPivotY(v); });
  } else if (property == "skewX") {
    p.get = read([](D& o) { return o.skewX(); });
    p.set = with([](D& o, double v) { o.setSkewX(v); });
  } else if (property == "skewY") {
    p.get = read([](D& o) { return o.skewY(); });
    p.set = with([](D& o, double v) { o.setSkewY(v); });
  } else if (property == "width") {
    p.get = read([](D& o) { return o.width(); });
    p.set = with([](D& o, double v) { o.setWidth(v); });
  } else if (property == "height") {
    p.get = read([](D& o) { return o.height(); });
    p.set = with([](D& o, double v) { o.setHeight(v); });
  } else {
    return *this;  // not a property of display objects
  }
  properties_.push_back(std::move(p));
  return *this;
}

Tween& Tween::animate(std::function<double()> get, std::function<void(double)> set, double endValue) {
  Property p;
  p.get = std::move(get);
  p.set = std::move(set);
  p.end = endValue;
  properties_.push_back(std::move(p));
  return *this;
}

double Tween::getEndValue(const std::string& property) const {
  for (auto& p : properties_)
    if (p.name == property) return p.end;
  // NaN is unequal even to itself, so callers must test for it with std::isnan.
  return std::numeric_limits<double>::quiet_NaN();
}

Tween& Tween::setDelay(double seconds) {
  // A delay is negative time on the clock. Calling this again while waiting replaces the wait and
  // drops the time already spent.
  if (!started_) currentTime_ = -(seconds > 0 ? seconds : 0);
  return *this;
}

void Tween::advanceTime(double seconds) {
  if (complete_ || seconds <= 0) return;
  if (owned_ && owner_.expired()) {
    complete_ = true;  // the target is gone: nothing to animate, nothing to call
    return;
  }
  double previous = currentTime_;
  // Includes what is left of a delay: at -0.5 with a total of 1, rest is 1.5, so a step of 2
  // carries 0.5 over.
  double rest = totalTime_ - currentTime_;
  double carry = seconds > rest ? seconds - rest : 0;
  currentTime_ = std::min(totalTime_, currentTime_ + seconds);
  if (currentTime_ < 0 || (currentTime_ == 0 && totalTime_ > 0)) return;  // still waiting

  if (!started_) {
    started_ = true;
    // Start values are read when the wait ends, not in animate(), so changes made during the delay
    // count. They are read once, and repeats reuse them.
    for (auto& p : properties_) p.start = p.get();
    if (onStart_) onStart_();
  }
  double ratio = totalTime_ > 0 ? currentTime_ / totalTime_ : 1;
  // On an odd cycle the curve is fed mirrored time, 0.75 at ratio 0.25, so the pass retraces the
  // same path backwards.
  bool backwards = reverse_ && cycle_ % 2 == 1;
  progress_ = transition_(backwards ? 1 - ratio : ratio);
  for (auto& p : properties_) p.set(p.start + (p.end - p.start) * progress_);
  if (onUpdate_) onUpdate_();

  if (previous < totalTime_ && currentTime_ >= totalTime_) {
    // The count includes the running pass: 3 goes to 2, then 1, and the third pass completes. 0
    // repeats without end.
    if (repeatCount_ == 0 || repeatCount_ > 1) {
      currentTime_ = -repeatDelay_;
      ++cycle_;
      if (repeatCount_ > 1) --repeatCount_;
      if (onRepeat_) onRepeat_();
    } else {
      // Set before the callback, so a nested advanceTime() call returns at once. Time left over is
      // dropped.
      complete_ = true;
      if (onComplete_) onComplete_();
      return;
    }
  }
  // One long step can span several passes: 2.5 s on a 1 s tween with repeat count 3 and no pause
  // ends two passes, calling onRepeat_ for each, and stops halfway through the third.
  if (carry > 0) advanceTime(carry);
}

}  // namespace platform::display
