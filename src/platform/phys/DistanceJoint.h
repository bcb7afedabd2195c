#pragma once
// Keeps the distance between two anchors within [jointMin, jointMax] px: a
// rod when they are equal, a string that may go slack when jointMin is
// smaller, a spring when soft.

#include "platform/phys/RowJoint.h"

namespace platform::phys {

class DistanceJoint : public RowJoint {
 public:
  static std::shared_ptr<DistanceJoint> create(std::shared_ptr<Body> body1, std::shared_ptr<Body> body2,
                                               Vec2 anchor1, Vec2 anchor2, double jointMin, double jointMax);
  Vec2 anchor1;
  Vec2 anchor2;
  double jointMin = 0;
  double jointMax = 0;
  void setBody1(std::shared_ptr<Body> b) { setBody(0, std::move(b)); }
  void setBody2(std::shared_ptr<Body> b) { setBody(1, std::move(b)); }
  // The anchors' distance now (px).
  double length() const;
  std::vector<Vec2> debugSegments() const override;

 protected:
  DistanceJoint(std::shared_ptr<Body> b1, std::shared_ptr<Body> b2)
      : RowJoint({std::move(b1), std::move(b2)}) {}
  void rows(const std::vector<Pose>& poses, std::vector<Row>& out) const override;

 private:
  mutable Vec2 lastDirection_{0, 1};  // for anchors that coincide
};

}  // namespace platform::phys
