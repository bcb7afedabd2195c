#include "platform/display/Stage.h"

#include "platform/display/EnterFrameEvent.h"

namespace platform::display {

int Stage::logicalHeight(int nativeWidth, int nativeHeight) {
  if (nativeWidth <= 0) return 0;
  return int(std::int64_t(kLogicalWidth) * nativeHeight / nativeWidth);
}

void Stage::setStageSize(double width, double height) {
  stageWidth_ = width;
  stageHeight_ = height;
}

void Stage::advanceTime(double passedMs) {
  std::vector<Ptr> all;
  collect(*this, all);
  for (auto& o : all) {
    if (!o->hasEventListener(Event::ENTER_FRAME)) continue;
    EnterFrameEvent e(passedMs);
    o->dispatchEvent(e);
  }
}

DisplayObject* Stage::hitTest(const Point& p, bool forTouch) {
  if (p.x < 0 || p.y < 0 || p.x > stageWidth_ || p.y > stageHeight_) return nullptr;
  DisplayObject* hit = DisplayObjectContainer::hitTest(p, forTouch);
  return hit ? hit : this;
}

}  // namespace platform::display
