#pragma once
// SprintToolVO: the spring tool's record of one finger: the base record
// plus the spring's two ends, each a body (the world's static body for a
// fixed point) with an anchor in that body's frame (for the world body a
// world point), and the layer the preview coil is shown in.

#include <memory>

#include "mech/manager/tool/BaseToolVO.h"
#include "platform/display/Sprite.h"

namespace mech {

class SprintToolVO : public BaseToolVO {
 public:
  explicit SprintToolVO(platform::phys::Vec2 start);

  std::shared_ptr<platform::phys::Body> body1, body2;
  platform::phys::Vec2 anchor1, anchor2;
  // Holds the tool's shared preview batch while this touch is drawn; the
  // tool puts it on top of the bench's equipment container.
  std::shared_ptr<platform::display::Sprite> preview;

  // The base clean-up, then the preview off the display tree.
  void destory() override;
};

}  // namespace mech
