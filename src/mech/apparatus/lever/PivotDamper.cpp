/*
 * Slows a beam's turning against its stand. Each step preStep() turns the hook joints' impulses
 * into loads and derives the damping from them, then solveVelocity() applies it and sums its
 * impulses in acc_. When preStep() leaves early, gamma_ stays 0 and solveVelocity() does nothing.
 */
#include "mech/apparatus/lever/PivotDamper.h"

#include <cmath>

#include "platform/phys/Body.h"
#include "platform/phys/PivotJoint.h"
#include "platform/phys/World.h"

namespace mech {

namespace phys = platform::phys;

std::shared_ptr<PivotDamper> PivotDamper::create(std::shared_ptr<phys::Body> beam, std::shared_ptr<phys::Body> stand,
                                                 std::vector<Arm> arms, double drop) {
  std::shared_ptr<PivotDamper> d(new PivotDamper(std::move(beam), std::move(stand)));
  d->arms_ = std::move(arms);
  d->drop_ = drop;
  return d;
}

PivotDamper::PivotDamper(std::shared_ptr<phys::Body> beam, std::shared_ptr<phys::Body> stand)
    : UserConstraint({std::move(beam), std::move(stand)}) {
  validateEachStep = false;
}

void PivotDamper::preStep(double dt) {
  c_ = gamma_ = iInv_ = acc_ = 0;
  const auto& beam = body(0);
  if (!beam || !world() || !(dt > 0)) return;
  const double g = world()->gravity().length();
  const double inertia = beam->inertia();
  if (!(g > 0) || !std::isfinite(inertia) || !(inertia > 0)) return;
  // What turns with the beam, and what pulls it back level: each hook's
  // load hangs at its arm, `drop` below the pivot.
  double turning = inertia, hung = 0;
  for (const auto& a : arms_) {
    if (!a.joint || !a.joint->world() || !a.joint->active) continue;
    // Impulse is force times dt, so dividing by dt · g gives mass: 1000 at dt 1/60 and g 600 is
    // 100 g.
    const double grams = a.joint->impulse() / (dt * g);
    if (!std::isfinite(grams)) continue;
    turning += grams * a.x * a.x;
    hung += grams;
  }
  for (const auto& p : parts_) turning += p.grams * p.arm * p.arm;
  const double stiffness = hung * g * drop_;
  // With no load on the hooks the stiffness is 0, so c_ is 0 and the step goes undamped.
  c_ = 2 * kRatio * std::sqrt(stiffness * turning);
  if (!(c_ > 0) || !std::isfinite(c_)) return;
  gamma_ = 1 / (c_ * dt);
  iInv_ = 1 / inertia;
}

void PivotDamper::solveVelocity(double) {
  if (!(gamma_ > 0)) return;
  const auto& beam = body(0);
  const auto& stand = body(1);
  const double w = beam->angularVel();
  const double rel = w - (stand ? stand->angularVel() : 0);
  // With iInv_ and gamma_ both 1 and rel 2, j is −1; the next pass finds rel 1 and adds nothing.
  const double j = -(rel + gamma_ * acc_) / (iInv_ + gamma_);
  if (!std::isfinite(j)) return;
  acc_ += j;
  beam->setAngularVel(w + j * iInv_);
}

}  // namespace mech
