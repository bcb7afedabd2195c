#pragma once
// Keeps anchor2 of body2 on the line through anchor1 of body1 along
// `direction` (in body1's frame), between jointMin and jointMax px from
// anchor1 along it. Rotation stays free.

#include "platform/phys/RowJoint.h"

namespace platform::phys {

class LineJoint : public RowJoint {
 public:
  static std::shared_ptr<LineJoint> create(std::shared_ptr<Body> body1, std::shared_ptr<Body> body2,
                                           Vec2 anchor1, Vec2 anchor2, Vec2 direction, double jointMin,
                                           double jointMax);
  Vec2 anchor1;
  Vec2 anchor2;
  Vec2 direction{0, 1};  // need not be a unit vector
  double jointMin = 0;
  double jointMax = 0;
  std::vector<Vec2> debugSegments() const override;

 protected:
  LineJoint(std::shared_ptr<Body> b1, std::shared_ptr<Body> b2) : RowJoint({std::move(b1), std::move(b2)}) {}
  void rows(const std::vector<Pose>& poses, std::vector<Row>& out) const override;
};

}  // namespace platform::phys
