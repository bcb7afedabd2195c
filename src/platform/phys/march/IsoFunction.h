#pragma once
// IsoFunction: a scalar field over the bench's plane that marching squares
// traces. Negative inside, positive outside; the outline is where it is 0.

namespace platform::phys {

class IsoFunction {
 public:
  virtual ~IsoFunction() = default;
  // The field's value at (x, y) in px.
  virtual double iso(double x, double y) const = 0;
};

}  // namespace platform::phys
