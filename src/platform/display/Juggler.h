#pragma once
// Juggler: the animation clock. It advances its animatables by frame time,
// in the order they were added; one added during an advance starts with
// the next one, one removed during an advance is not advanced again.
// Completed ones are dropped.

#include <functional>
#include <memory>
#include <vector>

#include "platform/display/Animatable.h"
#include "platform/display/DelayedCall.h"

namespace platform::display {

class Juggler : public Animatable {
 public:
  // The juggler of the current context (the frame pump advances it).
  static Juggler& instance();

  void add(std::shared_ptr<Animatable> object);
  void remove(const Animatable* object);
  bool contains(const Animatable* object) const;
  // Removes every animatable whose target is `target` ("kill the tweens of").
  void removeTweens(const void* target);
  bool containsTweens(const void* target) const;
  void purge();
  // Calls `fn` after `delaySeconds` of frame time (never when `owner`, if
  // given, is gone by then).
  std::shared_ptr<DelayedCall> delayCall(std::function<void()> fn, double delaySeconds,
                                         std::weak_ptr<const void> owner = {});

  void advanceTime(double seconds) override;
  // Seconds advanced so far.
  double elapsedTime() const { return elapsed_; }
  std::size_t size() const;

 private:
  std::vector<std::shared_ptr<Animatable>> objects_;
  double elapsed_ = 0;
};

}  // namespace platform::display
