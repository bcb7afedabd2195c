#pragma once
// GpuHitTestObject: whether two display objects overlap on the stage.

namespace platform::display {
class DisplayObject;
}

namespace physics {

class GpuHitTestObject {
 public:
  // True when the stage bounds of a and b overlap with a positive area
  // (boxes that only share an edge do not hit).
  static bool hitTestObject(const platform::display::DisplayObject& a, const platform::display::DisplayObject& b);
};

}  // namespace physics
