#pragma once
// IGetDragBody: a joint view that hands the drag tool a body when a finger
// presses its drawing (the spring joint view: the body at the nearer end).

#include <memory>

#include "platform/phys/Vec2.h"

namespace platform::phys {
class Body;
}

namespace mech {

class IGetDragBody {
 public:
  virtual ~IGetDragBody() = default;
  // The body at the spring end nearer to the world point p when p lies on
  // the drawing, else null.
  virtual std::shared_ptr<platform::phys::Body> getDragBody(platform::phys::Vec2 p) = 0;
};

}  // namespace mech
