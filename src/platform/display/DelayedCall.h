#pragma once
// DelayedCall: a call made after a delay of frame time, optionally
// repeated (repeatCount 0: for ever). It holds its owner weakly and never
// calls into an owner that is gone.

#include <functional>
#include <memory>

#include "platform/display/Animatable.h"

namespace platform::display {

class DelayedCall : public Animatable {
 public:
  DelayedCall(std::function<void()> fn, double delaySeconds, std::weak_ptr<const void> owner = {})
      : fn_(std::move(fn)), delay_(delaySeconds), owner_(std::move(owner)), owned_(!owner_.expired()) {}

  void setRepeatCount(int n) { repeatCount_ = n; }
  int repeatCount() const { return repeatCount_; }
  double currentTime() const { return current_; }
  double totalTime() const { return delay_; }

  void advanceTime(double seconds) override;
  bool isComplete() const override { return complete_; }
  const void* animationTarget() const override { return owned_ ? owner_.lock().get() : nullptr; }

 private:
  std::function<void()> fn_;
  double delay_, current_ = 0;
  std::weak_ptr<const void> owner_;
  bool owned_;
  int repeatCount_ = 1;
  bool complete_ = false;
};

}  // namespace platform::display
