/*
 * Keeps timers in creation order and finds them by id, since callbacks may add or cancel timers
 * while update() is running. Both public setters go through add(), and update() first notes the
 * ids that are due, then looks up each one again before firing it.
 */
#include "platform/core/TimerQueue.h"

#include <algorithm>

#include "platform/core/ErrorBorder.h"

namespace platform::core {

TimerQueue::Id TimerQueue::add(double delay, double interval, int count, Callback fn,
                               std::weak_ptr<const void> owner) {
  // owner_before tells an empty weak_ptr from one that was given.
  std::weak_ptr<const void> empty;
  bool owned = owner.owner_before(empty) || empty.owner_before(owner);
  Id id = next_++;
  timers_.push_back(Timer{id, clock_->now() + std::max(0.0, delay), interval, count, std::move(fn),
                          std::move(owner), owned});
  return id;
}

TimerQueue::Id TimerQueue::setTimeout(double delayMs, Callback fn, std::weak_ptr<const void> owner) {
  return add(delayMs, 0, 0, std::move(fn), std::move(owner));
}

TimerQueue::Id TimerQueue::setInterval(double intervalMs, Callback fn, std::weak_ptr<const void> owner,
                                       int count) {
  // The floor also keeps the interval above 0, which is how update() tells a repeating timer from
  // a one-shot.
  double interval = std::max(1.0, intervalMs);
  return add(interval, interval, std::max(0, count), std::move(fn), std::move(owner));
}

void TimerQueue::cancel(Id id) {
  auto it = std::find_if(timers_.begin(), timers_.end(), [id](const Timer& t) { return t.id == id; });
  if (it != timers_.end()) timers_.erase(it);
}

bool TimerQueue::isActive(Id id) const {
  return std::any_of(timers_.begin(), timers_.end(), [id](const Timer& t) { return t.id == id; });
}

void TimerQueue::update() {
  double now = clock_->now();
  // Collect what is due now; timers made by callbacks wait for the next update.
  std::vector<std::pair<double, Id>> due;
  for (auto& t : timers_)
    if (t.due <= now) due.emplace_back(t.due, t.id);
  std::stable_sort(due.begin(), due.end(), [](auto& a, auto& b) { return a.first < b.first; });

  for (auto& [_, id] : due) {
    auto it = std::find_if(timers_.begin(), timers_.end(), [id = id](const Timer& t) { return t.id == id; });
    if (it == timers_.end()) continue;  // cancelled by an earlier callback
    // Holding the owner here keeps it alive until its callback has returned.
    std::shared_ptr<const void> keep = it->owner.lock();
    if (it->owned && !keep) {
      timers_.erase(it);
      continue;
    }
    // A copy, because the timer may be erased below or by the callback itself.
    Callback fn = it->fn;
    // A count of 3 fires with remaining at 3, 2 and 1, and the last run erases the timer; 0
    // repeats without end.
    if (it->interval > 0 && it->remaining != 1) {
      if (it->remaining > 1) --it->remaining;
      // Due at 100 with interval 10: an update at 105 sets 110, while a late one at 137 skips the
      // missed runs and sets 147.
      it->due = std::max(it->due + it->interval, now);
      if (it->due <= now) it->due = now + it->interval;
    } else {
      timers_.erase(it);
    }
    guard("timer", fn);
  }
}

}  // namespace platform::core
