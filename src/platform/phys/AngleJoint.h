/*
 * A two-body joint that acts on angles alone, handing its relation to RowJoint as one row.
 */
#pragma once
// Keeps ratio × rotation2 − rotation1 within [jointMin, jointMax] rad.

#include "platform/phys/RowJoint.h"

namespace platform::phys {

class AngleJoint : public RowJoint {
 public:
  static std::shared_ptr<AngleJoint> create(std::shared_ptr<Body> body1, std::shared_ptr<Body> body2,
                                            double jointMin, double jointMax, double ratio = 1);
  // The three fields are read afresh by each rows() call, so a change applies from the next call.
  double jointMin = 0;
  double jointMax = 0;
  double ratio = 1;

 protected:
  AngleJoint(std::shared_ptr<Body> b1, std::shared_ptr<Body> b2) : RowJoint({std::move(b1), std::move(b2)}) {}
  void rows(const std::vector<Pose>& poses, std::vector<Row>& out) const override;
};

}  // namespace platform::phys
