#pragma once
// ISetDragPivotP: a mechanics apparatus that wants the point at which the
// finger held its toolbox icon (stage units) before the bench places it.

#include "platform/display/Point.h"

namespace experimentalApparatus {

class ISetDragPivotP {
 public:
  virtual ~ISetDragPivotP() = default;
  virtual void set_dragPivotP(const platform::display::Point& point) = 0;
};

}  // namespace experimentalApparatus
