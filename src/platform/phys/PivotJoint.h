#pragma once
// Holds a point of one body on a point of another (anchors in each body's
// frame; on the static world body an anchor is a world point). Anchors may be
// moved at any time, every frame if need be.

#include "platform/phys/RowJoint.h"

namespace platform::phys {

class PivotJoint : public RowJoint {
 public:
  static std::shared_ptr<PivotJoint> create(std::shared_ptr<Body> body1, std::shared_ptr<Body> body2,
                                            Vec2 anchor1, Vec2 anchor2);
  Vec2 anchor1;
  Vec2 anchor2;
  void setBody1(std::shared_ptr<Body> b) { setBody(0, std::move(b)); }
  void setBody2(std::shared_ptr<Body> b) { setBody(1, std::move(b)); }
  std::vector<Vec2> debugSegments() const override;

 protected:
  PivotJoint(std::shared_ptr<Body> b1, std::shared_ptr<Body> b2) : RowJoint({std::move(b1), std::move(b2)}) {}
  void rows(const std::vector<Pose>& poses, std::vector<Row>& out) const override;
  bool holdsAPoint() const override { return true; }
  // Adds the two rows that hold anchor1 of body i on anchor2 of body j.
  void pivotRows(const std::vector<Pose>& poses, std::vector<Row>& out) const;
};

}  // namespace platform::phys
