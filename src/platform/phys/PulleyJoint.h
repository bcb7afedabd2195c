#pragma once
// A rope over a pulley: |anchor2 − anchor1| + ratio × |anchor4 − anchor3|
// stays within [jointMin, jointMax] px. Four bodies (the same body may stand
// twice); the rope pulls, it never pushes.

#include <array>

#include "platform/phys/RowJoint.h"

namespace platform::phys {

class PulleyJoint : public RowJoint {
 public:
  static std::shared_ptr<PulleyJoint> create(std::array<std::shared_ptr<Body>, 4> bodies,
                                             std::array<Vec2, 4> anchors, double jointMin, double jointMax,
                                             double ratio = 1);
  std::array<Vec2, 4> anchors;
  double jointMin = 0;
  double jointMax = 0;
  double ratio = 1;
  // The rope's length now (px).
  double length() const;
  std::vector<Vec2> debugSegments() const override;

 protected:
  explicit PulleyJoint(std::vector<std::shared_ptr<Body>> b) : RowJoint(std::move(b)) {}
  void rows(const std::vector<Pose>& poses, std::vector<Row>& out) const override;
  std::pair<Body*, Body*> engineBodies() const override;

 private:
  mutable Vec2 last1_{0, 1}, last2_{0, 1};
};

}  // namespace platform::phys
