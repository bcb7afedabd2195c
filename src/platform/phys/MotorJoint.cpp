/*
 * Solves the motor by accumulated angular impulses. preStep() prepares the response k_,
 * warmStart() applies the impulse kept from before, and solveVelocity() corrects it towards the
 * rate; both apply it through turn(), with opposite signs on the two bodies.
 */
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
  // Zero switches the motor off for the step, for non-finite settings as well as for two bodies
  // that cannot turn, and keeps solveVelocity() from dividing by zero.
  k_ = std::isfinite(ratio) && std::isfinite(rate) ? a->i_inv + ratio * ratio * b->i_inv : 0.0;
  if (!std::isfinite(acc_)) acc_ = 0;
}

void MotorJoint::warmStart(double dtCoef) {
  if (!(k_ > 0)) return;
  acc_ *= dtCoef;
  turn(acc_);
}

void MotorJoint::turn(double j) {
  cpBody *a = bodies()[0]->engine_, *b = bodies()[1]->engine_;
  const double wa = a->w - j * a->i_inv, wb = b->w + ratio * j * b->i_inv;
  // Both results are checked before either is written, so one body never turns without the other's
  // reaction.
  if (!cp::sane(wa) || !cp::sane(wb)) return;
  a->w = wa;
  b->w = wb;
}

void MotorJoint::solveVelocity(double dt) {
  if (!(k_ > 0) || !std::isfinite(rate)) return;
  cpBody *a = bodies()[0]->engine_, *b = bodies()[1]->engine_;
  const double wrel = ratio * b->w - a->w;
  const double jMax = std::isnan(maxForce) ? 0.0 : std::max(0.0, maxForce) * dt;
  const double old = acc_;
  // The clamp is on the running total, not the increment, so a later pass can take back impulse.
  // With old 0, wrel 0, rate 4, k_ 2 and jMax 1.5, the wanted 2 becomes 1.5.
  acc_ = std::clamp(old - (wrel - rate) / k_, -jMax, jMax);
  turn(acc_ - old);
}

}  // namespace platform::phys
