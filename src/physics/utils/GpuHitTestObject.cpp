/*
 * Compares the upright bounding boxes of two objects, not their drawn shapes.
 */
#include "physics/utils/GpuHitTestObject.h"

#include <algorithm>

#include "platform/display/DisplayObject.h"

namespace physics {

bool GpuHitTestObject::hitTestObject(const platform::display::DisplayObject& a,
                                     const platform::display::DisplayObject& b) {
  auto ra = a.getBounds(nullptr), rb = b.getBounds(nullptr);
  // Smaller right edge minus larger left edge: 0..10 and 8..20 give 2, 0..10 and 10..20 give 0.
  double w = std::min(ra.x + ra.width, rb.x + rb.width) - std::max(ra.x, rb.x);
  double h = std::min(ra.y + ra.height, rb.y + rb.height) - std::max(ra.y, rb.y);
  return w > 0 && h > 0;
}

}  // namespace physics
