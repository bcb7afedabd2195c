/*
 * Turns queued touch changes into touch events. enqueue() and cancelAll() only fill the queue;
 * process() empties it in batches, and deliver() applies a batch to the Touch objects in touches_
 * and then dispatches one TouchEvent for it. A touch stays in touches_ between batches and its
 * phase decides which later changes are accepted, so changes must be queued in the order they
 * happened.
 */
#include "platform/display/TouchProcessor.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/display/TouchEvent.h"

namespace platform::display {

void TouchProcessor::enqueue(int id, TouchPhase phase, double x, double y) {
  queue_.push_back({id, phase, x, y});
}

std::shared_ptr<Touch> TouchProcessor::find(int id) const {
  for (auto& t : touches_)
    if (t->id() == id) return t;
  return nullptr;
}

std::shared_ptr<DisplayObject> TouchProcessor::hit(double x, double y) const {
  DisplayObject* o = stage_->hitTest({x, y}, true);
  return o ? o->weak_from_this().lock() : nullptr;
}

void TouchProcessor::process(double nowMs) {
  while (!queue_.empty()) {
    std::vector<Change> batch;
    std::set<int> ids;
    // A repeated id ends the batch, so no phase is overwritten before listeners see it: began 1,
    // began 2, moved 1 gives a batch of two and a batch of one. Changes that a listener queues
    // meanwhile are handled in this same call.
    while (!queue_.empty() && !ids.count(queue_.front().id)) {
      ids.insert(queue_.front().id);
      batch.push_back(queue_.front());
      queue_.pop_front();
    }
    deliver(batch, nowMs);
  }
}

void TouchProcessor::cancelAll() {
  for (auto& t : touches_)
    if (t->phase() != TouchPhase::Hover && t->phase() != TouchPhase::Ended)
      enqueue(t->id(), TouchPhase::Ended, t->globalX(), t->globalY());
}

void TouchProcessor::deliver(const std::vector<Change>& batch, double nowMs) {
  std::vector<std::shared_ptr<Touch>> changed;
  std::vector<std::shared_ptr<DisplayObject>> leftByHover;
  for (const Change& c : batch) {
    auto touch = find(c.id);
    bool down = touch && touch->phase() != TouchPhase::Hover && touch->phase() != TouchPhase::Ended;
    if (c.phase == TouchPhase::Began) {
      if (down) continue;  // already down: a second began means nothing
      // Touches accepted earlier in this batch already count as down here, since each turn of the
      // loop sets the phase before the next.
      if (!multitouch_ && std::any_of(touches_.begin(), touches_.end(), [&](auto& t) {
            return t->id() != c.id && t->phase() != TouchPhase::Hover && t->phase() != TouchPhase::Ended;
          }))
        continue;
      if (!touch) {
        touch = std::make_shared<Touch>(c.id);
        touches_.push_back(touch);
      }
      touch->setPosition(c.x, c.y);
      touch->setPosition(c.x, c.y);  // no previous position yet
      touch->setTarget(hit(c.x, c.y));
      // The tap state is shared by all touch ids. A second began 250 ms later and 15 by 20 units
      // away lies at distance 25, still within the limit, and gives tap count 2.
      bool again = nowMs - lastTapTime_ <= kMultiTapTime &&
                   std::hypot(c.x - lastTapX_, c.y - lastTapY_) <= kMultiTapDistance;
      lastTapCount_ = again ? lastTapCount_ + 1 : 1;
      lastTapTime_ = nowMs;
      lastTapX_ = c.x;
      lastTapY_ = c.y;
      touch->setTapCount(lastTapCount_);
    } else if (c.phase == TouchPhase::Hover) {
      if (down) continue;  // a pressed mouse moves, it does not hover
      if (!touch) {
        touch = std::make_shared<Touch>(c.id);
        touches_.push_back(touch);
        // Together with the call below this makes the first movement of a new hover zero, not a
        // jump from (0, 0).
        touch->setPosition(c.x, c.y);
      }
      touch->setPosition(c.x, c.y);
      auto target = hit(c.x, c.y);
      auto old = touch->target();
      if (old && old != target) leftByHover.push_back(old);
      touch->setTarget(target);
    } else {
      if (!down) continue;  // moved or ended without a began: nothing to move
      touch->setPosition(c.x, c.y);
    }
    touch->setPhase(c.phase);
    touch->setTimestamp(nowMs);
    changed.push_back(touch);
  }
  if (changed.empty()) return;

  std::vector<std::shared_ptr<Touch>> all = changed;
  for (auto& t : touches_) {
    if (std::find(changed.begin(), changed.end(), t) != changed.end()) continue;
    if (t->phase() == TouchPhase::Hover || t->phase() == TouchPhase::Ended) continue;
    t->setPhase(TouchPhase::Stationary);
    all.push_back(t);
  }
  TouchEvent event(all, shift_, ctrl_);
  // An earlier listener may have destroyed this target, so it is looked up just before its
  // dispatch.
  for (auto& t : all)
    if (auto target = t->target()) event.dispatchOn(*target);
  for (auto& old : leftByHover) event.dispatchOn(*old);

  // Ended touches go only after the dispatch, so listeners still find them in touches().
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                [](auto& t) { return t->phase() == TouchPhase::Ended; }),
                 touches_.end());
}

}  // namespace platform::display
