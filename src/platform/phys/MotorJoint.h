#pragma once
// Drives the relative turning of two bodies: ratio × ω2 − ω1 is brought to
// `rate` (rad/s) with a torque of at most maxForce (g·px²/s²).

#include <cmath>

#include "platform/phys/Constraint.h"

namespace platform::phys {

class MotorJoint : public Constraint {
 public:
  static std::shared_ptr<MotorJoint> create(std::shared_ptr<Body> body1, std::shared_ptr<Body> body2,
                                            double rate, double ratio = 1);
  double rate = 0;
  double ratio = 1;
  double impulse() const override { return std::fabs(acc_); }

 protected:
  MotorJoint(std::shared_ptr<Body> b1, std::shared_ptr<Body> b2)
      : Constraint({std::move(b1), std::move(b2)}) {}
  void preStep(double dt) override;
  void warmStart(double dtCoef) override;
  void solveVelocity(double dt) override;

 private:
  void turn(double angularImpulse);
  double acc_ = 0;
  double k_ = 0;
};

}  // namespace platform::phys
