#pragma once
// TimerQueue: one-shot and repeating timers on an injected clock. The frame
// loop calls update() once per frame; callbacks run there, on the one thread.
// A timer may name an owner: it holds the owner weakly and is dropped,
// without firing, once the owner is gone.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Clock.h"

namespace platform::core {

class TimerQueue {
 public:
  using Id = std::uint64_t;
  using Callback = std::function<void()>;

  explicit TimerQueue(const Clock& clock) : clock_(&clock) {}

  // Runs `fn` once, `delayMs` from now.
  Id setTimeout(double delayMs, Callback fn, std::weak_ptr<const void> owner = {});
  // Runs `fn` every `intervalMs` (at least 1 ms) until cancelled; `count` > 0
  // limits the number of runs.
  Id setInterval(double intervalMs, Callback fn, std::weak_ptr<const void> owner = {}, int count = 0);
  // Harmless for an unknown or finished timer.
  void cancel(Id id);
  bool isActive(Id id) const;

  // Fires every timer that is due, in due order (ties in creation order).
  // A repeating timer fires at most once per update, then is due again one
  // interval after its previous due time, never earlier than now.
  void update();

  std::size_t size() const { return timers_.size(); }
  const Clock& clock() const { return *clock_; }
  void setClock(const Clock& clock) { clock_ = &clock; }

 private:
  struct Timer {
    Id id;
    double due;
    double interval;  // 0 for one-shot
    int remaining;    // repeats left, 0 = unlimited
    Callback fn;
    std::weak_ptr<const void> owner;
    bool owned;
  };
  Id add(double delay, double interval, int count, Callback fn, std::weak_ptr<const void> owner);

  const Clock* clock_;
  std::vector<Timer> timers_;
  Id next_ = 1;
};

}  // namespace platform::core
