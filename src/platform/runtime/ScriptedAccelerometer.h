#pragma once
// ScriptedAccelerometer: the test stand-in for a device's sensor. Readings
// pushed by the test are handed out one per update(), in order, while a
// listener is set.

#include <deque>

#include "platform/runtime/Accelerometer.h"

namespace platform::runtime {

class ScriptedAccelerometer final : public Accelerometer {
 public:
  void push(const Acceleration& a) { queue_.push_back(a); }
  std::size_t queued() const { return queue_.size(); }
  void update() override {
    if (!hasListener() || queue_.empty()) return;
    Acceleration a = queue_.front();
    queue_.pop_front();
    deliver(a);
  }

 private:
  std::deque<Acceleration> queue_;
};

}  // namespace platform::runtime
