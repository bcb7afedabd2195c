#pragma once
// BaseToolVO: what a tool keeps for one finger on the bench, from the began
// phase to the end of the touch (or until the tool stops): where it began,
// the preview shape the tool draws into, and the values of this touch.

#include <memory>

#include "platform/core/Value.h"
#include "platform/display/Canvas.h"
#include "platform/phys/Vec2.h"

namespace platform::phys {
class Body;
}

namespace mech {

class BaseToolVO {
 public:
  // A record for a touch that began at `v2` (world units = stage units).
  explicit BaseToolVO(platform::phys::Vec2 v2);
  virtual ~BaseToolVO();
  BaseToolVO(const BaseToolVO&) = delete;
  BaseToolVO& operator=(const BaseToolVO&) = delete;

  // The point where the touch began.
  platform::phys::Vec2 v2;
  // The preview shape; it takes no touches. The tool puts it on top of the
  // bench's equipment container when the touch begins.
  std::shared_ptr<platform::display::Canvas> shape;
  // Values of this touch: the base tool's topmost body under the press
  // point, and anything a tool wants to keep.
  struct Data {
    std::shared_ptr<platform::phys::Body> clickBody;
    platform::core::Value extra;
  } data;

  platform::display::Graphics& graphics() { return shape->graphics(); }
  // Clears the drawing and takes the shape off the display tree.
  virtual void destory();
};

}  // namespace mech
