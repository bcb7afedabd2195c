#pragma once
// A pivot that also holds the bodies' relative rotation: rotation2 −
// rotation1 stays at `phase` (by default their difference when made).

#include <optional>

#include "platform/phys/PivotJoint.h"

namespace platform::phys {

class WeldJoint : public PivotJoint {
 public:
  static std::shared_ptr<WeldJoint> create(std::shared_ptr<Body> body1, std::shared_ptr<Body> body2,
                                           Vec2 anchor1, Vec2 anchor2,
                                           std::optional<double> phase = std::nullopt);
  double phase = 0;  // rad

 protected:
  using PivotJoint::PivotJoint;
  void rows(const std::vector<Pose>& poses, std::vector<Row>& out) const override;
  bool holdsAPoint() const override { return false; }  // it holds a turn too: a weld, not a pin
};

}  // namespace platform::phys
