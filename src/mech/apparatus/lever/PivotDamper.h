#pragma once
// PivotDamper: the friction of the lever's pivot, a viscous torque against
// the beam's turning relative to its stand, as strong as critical damping
// of what the beam carries: the loads each hook holds (read off the hook
// joints' impulses of the last step) at their arms, the beam and its nuts.
// It changes no rest position: a balanced beam still comes to rest level,
// an unbalanced one still turns to its limit; it takes the swing out.
//
// Solved as a soft velocity row: each iteration gives the beam the angular
// impulse that brings its accumulated impulse to −c · ω · dt.

#include <memory>
#include <vector>

#include "platform/phys/UserConstraint.h"

namespace platform::phys {
class Body;
class PivotJoint;
}  // namespace platform::phys

namespace mech {

class PivotDamper : public platform::phys::UserConstraint {
 public:
  struct Arm {
    std::shared_ptr<platform::phys::PivotJoint> joint;  // the hook's joint to the beam
    double x = 0;                                       // its arm along the beam (px)
  };
  // The damping ratio: 1 is critical.
  static constexpr double kRatio = 1;

  // `beam` turns about `stand`; `drop` is how far below the pivot the loads
  // hang (px), `rest` the beam's other parts as (mass g, arm px) pairs.
  static std::shared_ptr<PivotDamper> create(std::shared_ptr<platform::phys::Body> beam,
                                             std::shared_ptr<platform::phys::Body> stand, std::vector<Arm> arms,
                                             double drop);
  void addPart(double grams, double arm) { parts_.push_back({grams, arm}); }

  // The damping coefficient of the current step (g·px²/s).
  double coefficient() const { return c_; }

 protected:
  PivotDamper(std::shared_ptr<platform::phys::Body> beam, std::shared_ptr<platform::phys::Body> stand);
  void preStep(double dt) override;
  void solveVelocity(double dt) override;

 private:
  struct Part {
    double grams, arm;
  };
  std::vector<Arm> arms_;
  std::vector<Part> parts_;
  double drop_ = 0;
  double c_ = 0, gamma_ = 0, iInv_ = 0, acc_ = 0;
};

}  // namespace mech
