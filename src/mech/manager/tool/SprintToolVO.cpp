/*
 * Starts both anchors at the press point, and keeps an untouchable preview layer until the
 * clean-up detaches it.
 */
#include "mech/manager/tool/SprintToolVO.h"

namespace mech {

SprintToolVO::SprintToolVO(platform::phys::Vec2 start)
    : BaseToolVO(start), anchor1(start), anchor2(start), preview(platform::display::Sprite::create()) {
  preview->setTouchable(false);
}

void SprintToolVO::destory() {
  BaseToolVO::destory();
  if (preview) preview->removeFromParent();
}

}  // namespace mech
