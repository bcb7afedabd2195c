#include "platform/display/Stage.h"

namespace platform::display {

int Stage::logicalHeight(int nativeWidth, int nativeHeight) {
  if (nativeWidth <= 0) return 0;
  return int(std::int64_t(kLogicalWidth) * nativeHeight / nativeWidth);
}

void Stage::setStageSize(double width, double height) {
  stageWidth_ = width;
  stageHeight_ = height;
}

DisplayObject* Stage::hitTest(const Point& p, bool forTouch) {
  if (p.x < 0 || p.y < 0 || p.x > stageWidth_ || p.y > stageHeight_) return nullptr;
  DisplayObject* hit = DisplayObjectContainer::hitTest(p, forTouch);
  return hit ? hit : this;
}

}  // namespace platform::display
