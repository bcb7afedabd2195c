#pragma once
// WheelRolling: the rolling resistance of the trolley's wheels, a force
// against each wheel's rolling along what it stands on, of μ × the normal
// force its contacts carried in the last step, μ being the wheel's lever and
// the surface's rolling friction combined (World::combineFriction) over the
// wheel's radius. It holds a wheel still when the rest of the drive is
// smaller (a Coulomb row: the accumulated impulse is kept within μ N dt), so
// the cart follows g (sin θ − μ cos θ) from its first step on, however
// slowly it rolls. The trolley reads the contacts after each step (`see`);
// the row acts in the next.

#include <memory>
#include <vector>

#include "platform/phys/UserConstraint.h"
#include "platform/phys/Vec2.h"

namespace mech {

class WheelRolling : public platform::phys::UserConstraint {
 public:
  // `lever`: the wheel's rolling lever (px), `radius` its radius.
  static std::shared_ptr<WheelRolling> create(std::shared_ptr<platform::phys::Body> wheel, double lever,
                                              double radius);
  // Takes the wheel's collision contacts of the step just taken.
  void see();
  // The resistance coefficient against the surface it stood on last (0 when none).
  double coefficient() const { return touches_.empty() ? 0 : touches_.front().mu; }

 protected:
  WheelRolling(std::shared_ptr<platform::phys::Body> wheel);
  void preStep(double dt) override;
  void solveVelocity(double dt) override;

 private:
  struct Touch {
    std::weak_ptr<platform::phys::Body> other;
    platform::phys::Vec2 at, tangent;
    double mu = 0, limit = 0, acc = 0;
  };
  double lever_ = 0, radius_ = 1;
  std::vector<Touch> touches_;
};

}  // namespace mech
