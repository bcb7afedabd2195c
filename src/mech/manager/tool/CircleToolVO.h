#pragma once
// CircleToolVO: the circle tool's record: its preview shape stands at the
// start point, so the preview circle is drawn around the shape's origin.

#include "mech/manager/tool/BaseToolVO.h"

namespace mech {

class CircleToolVO : public BaseToolVO {
 public:
  explicit CircleToolVO(platform::phys::Vec2 start) : BaseToolVO(start) {
    shape->setX(start.x);
    shape->setY(start.y);
  }
};

}  // namespace mech
