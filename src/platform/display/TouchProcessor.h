#pragma once
// TouchProcessor: turns touch changes (from the mouse, from fingers, from
// the automation server: all through enqueue()) into touch events on the
// stage. A touch that begins takes the object under it (invisible and
// untouchable objects skipped) as its target for its whole life; the mouse
// without a button is a hover touch whose target follows the pointer, and
// the object it leaves hears one more event without it. Changes are
// delivered in order, a touch that changes twice in one batch splitting it.
// Without multi-touch, only the first touch that is down counts.

#include <deque>
#include <memory>
#include <vector>

#include "platform/display/Stage.h"
#include "platform/display/Touch.h"
#include "platform/display/TouchPhase.h"

namespace platform::display {

class TouchProcessor {
 public:
  // Two began phases this close in time (ms) and space (stage units) count
  // as one more tap of a multi-tap.
  static constexpr double kMultiTapTime = 300, kMultiTapDistance = 25;
  // The mouse is touch 0; fingers and scripted touches use other ids.
  static constexpr int kMouseId = 0;

  explicit TouchProcessor(Stage& stage) : stage_(&stage) {}

  // Queues a change of touch `id` to `phase` at stage point (x, y).
  void enqueue(int id, TouchPhase phase, double x, double y);
  // Delivers what is queued; `nowMs` is the program clock.
  void process(double nowMs);
  // Ends every touch that is down (where it is), for a window that lost focus.
  void cancelAll();

  bool multitouchEnabled() const { return multitouch_; }
  void setMultitouchEnabled(bool on) { multitouch_ = on; }
  void setModifiers(bool shift, bool ctrl) {
    shift_ = shift;
    ctrl_ = ctrl;
  }
  // The touches down or hovering now.
  const std::vector<std::shared_ptr<Touch>>& touches() const { return touches_; }

 private:
  struct Change {
    int id;
    TouchPhase phase;
    double x, y;
  };
  std::shared_ptr<Touch> find(int id) const;
  std::shared_ptr<DisplayObject> hit(double x, double y) const;
  void deliver(const std::vector<Change>& batch, double nowMs);

  Stage* stage_;
  std::deque<Change> queue_;
  std::vector<std::shared_ptr<Touch>> touches_;
  bool multitouch_ = true, shift_ = false, ctrl_ = false;
  double lastTapTime_ = -1e9, lastTapX_ = 0, lastTapY_ = 0;
  int lastTapCount_ = 0;
};

}  // namespace platform::display
