#pragma once
// boxBounds: the axis-aligned box, in `targetSpace`, around the rectangle
// (0, 0, width, height) of `object`'s own space: the bounds of a control or
// of a nine-slice image, whatever its parts draw outside that box.

#include <algorithm>

#include "platform/display/DisplayObject.h"

namespace platform::ui {

inline display::Rectangle boxBounds(const display::DisplayObject& object, double width, double height,
                                    const display::DisplayObject* targetSpace) {
  display::Matrix m = object.getTransformationMatrix(targetSpace);
  const display::Point corners[4] = {{0, 0}, {width, 0}, {0, height}, {width, height}};
  display::Point p = m.transform(corners[0]);
  double l = p.x, r = p.x, t = p.y, b = p.y;
  for (const auto& c : corners) {
    p = m.transform(c);
    l = std::min(l, p.x);
    r = std::max(r, p.x);
    t = std::min(t, p.y);
    b = std::max(b, p.y);
  }
  return {l, t, r - l, b - t};
}

}  // namespace platform::ui
