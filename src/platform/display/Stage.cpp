#include "platform/display/Stage.h"

#include "platform/display/EnterFrameEvent.h"

namespace platform::display {

int Stage::logicalHeight(int nativeWidth, int nativeHeight) {
  if (nativeWidth <= 0) return 0;
  return int(std::int64_t(kLogicalWidth) * nativeHeight / nativeWidth);
}

void Stage::setStageSize(double width, double height) {
  if (width != stageWidth_ || height != stageHeight_) requestRedraw();
  stageWidth_ = width;
  stageHeight_ = height;
}

bool Stage::redrawRequested() {
  std::vector<std::weak_ptr<DisplayObject>> suspects;
  suspects.swap(suspects_);
  for (auto& weak : suspects) {
    auto o = weak.lock();
    if (!o) continue;
    o->suspect_ = false;
    std::uint64_t h = o->contentHash();
    if (h != o->shownHash_) {
      o->shownHash_ = h;
      redraw_ = true;
    }
  }
  return redraw_;
}

void Stage::advanceTime(double passedMs) {
  // Found again only when the tree changed: a crowded tree at rest is not
  // walked every frame.
  if (!listenersFound_) {
    std::vector<Ptr> all;
    collect(*this, all);
    listening_.clear();
    for (auto& o : all)
      if (o->hasEventListener(Event::ENTER_FRAME)) listening_.push_back(o);
    listenersFound_ = true;
  }
  // A copy: listeners may change the tree (what they add waits for the next frame).
  std::vector<std::weak_ptr<DisplayObject>> listening = listening_;
  // One event for all: it does not bubble, and each dispatch sets its target
  // anew (an object whose listener went since reaches none).
  EnterFrameEvent e(passedMs);
  for (auto& weak : listening)
    if (auto o = weak.lock()) o->dispatchEvent(e);
}

DisplayObject* Stage::hitTest(const Point& p, bool forTouch) {
  if (p.x < 0 || p.y < 0 || p.x > stageWidth_ || p.y > stageHeight_) return nullptr;
  DisplayObject* hit = DisplayObjectContainer::hitTest(p, forTouch);
  return hit ? hit : this;
}

}  // namespace platform::display
