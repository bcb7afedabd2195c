#pragma once
// ISpring: an item with a joint anchor (the hooks): the point, in the item's
// body coordinates (px), at which a hook joint holds it. A hook gets a
// material skin although it is a sensor; the nail passes over hooks.

#include "platform/phys/Vec2.h"

namespace interfaces {

class ISpring {
 public:
  virtual ~ISpring() = default;
  // The anchor in body coordinates; (0, 0) while none is set.
  virtual platform::phys::Vec2 connectPosition() const = 0;
  virtual void setConnectPosition(platform::phys::Vec2 p) = 0;
};

}  // namespace interfaces
