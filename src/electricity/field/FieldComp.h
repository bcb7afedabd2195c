#pragma once
// FieldComp: what the field cores see of an apparatus on the bench or of one
// of its point charges or poles. The charged and magnetic kinds derive from
// it virtually, so a point charge that is its own apparatus has one lock.

#include <optional>

namespace electricity {

// A point or an axis-aligned box in stage coordinates (px).
struct FieldPoint {
  double x = 0;
  double y = 0;
};
struct FieldRect {
  double x = 0, y = 0, width = 0, height = 0;
  // Overlap with a common area, as display objects' hit tests go: boxes that
  // only share an edge do not touch.
  bool intersects(const FieldRect& o) const {
    return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
  }
};

class FieldComp {
 public:
  virtual ~FieldComp() = default;
  // A locked charge or pole stays out of the core and hears no callback; a
  // locked apparatus gets no end-of-pass call.
  bool isLock = false;
};

}  // namespace electricity
