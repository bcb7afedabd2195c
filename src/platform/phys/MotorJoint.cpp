#include "platform/phys/MotorJoint.h"

#include <algorithm>

#include "platform/phys/Body.h"
#include "platform/phys/Cp.h"
#include "platform/phys/World.h"

namespace platform::phys {

std::shared_ptr<MotorJoint> MotorJoint::create(std::shared_ptr<Body> body1, std::shared_ptr<Body> body2,
                                               double rate, double ratio) {
  std::shared_ptr<MotorJoint> j(new MotorJoint(std::move(body1), std::move(body2)));
  j->rate = rate;
  j->ratio = ratio;
  return j;
}

void MotorJoint::preStep(double) {
  const cpBody *a = bodies()[0]->engine_, *b = bodies()[1]->engine_;
  k_ = a->i_inv + ratio * ratio * b->i_inv;
}

void MotorJoint::warmStart(double dtCoef) {
  if (!(k_ > 0)) return;
  acc_ *= dtCoef;
  bodies()[0]->engine_->w -= acc_ * bodies()[0]->engine_->i_inv;
  bodies()[1]->engine_->w += ratio * acc_ * bodies()[1]->engine_->i_inv;
}

void MotorJoint::solveVelocity(double dt) {
  if (!(k_ > 0) || !std::isfinite(rate)) return;
  cpBody *a = bodies()[0]->engine_, *b = bodies()[1]->engine_;
  const double wrel = ratio * b->w - a->w;
  const double jMax = std::max(0.0, maxForce) * dt;
  const double old = acc_;
  acc_ = std::clamp(old - (wrel - rate) / k_, -jMax, jMax);
  const double d = acc_ - old;
  a->w -= d * a->i_inv;
  b->w += ratio * d * b->i_inv;
}

}  // namespace platform::phys
