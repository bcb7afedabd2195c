#include "platform/phys/RowJoint.h"

#include <algorithm>
#include <cmath>

#include "platform/phys/Body.h"
#include "platform/phys/Cp.h"
#include "platform/phys/RowBlock.h"
#include "platform/phys/World.h"

namespace platform::phys {

void RowJoint::Row::add(Body* b, Vec2 linear, double angular) {
  for (int i = 0; i < count; ++i)
    if (terms[i].body == b) {
      terms[i].linear += linear;
      terms[i].angular += angular;
      return;
    }
  if (count < 4) terms[count++] = Term{b, linear, angular};
}

cpBody* RowJoint::engineOf(const Body* b) { return b->engine_; }

double RowJoint::turnInverse(const Body* b) {
  const cpBody* e = b->engine_;
  if (!(e->i_inv > 0) || !(b->tensionInertia_ * e->i_inv > 1)) return e->i_inv;
  return 1 / b->tensionInertia_;
}

void RowJoint::addTensionStiffness(double h) {
  // |∂²C/∂θ²| of each row for each body, by turning the body a little either way.
  constexpr double kTurn = 1e-3;  // rad
  if (state_.empty()) return;
  const std::vector<Pose> base = poses(0);
  std::vector<Row> plus, minus, mid;
  rows(base, mid);
  for (size_t i = 0; i < base.size(); ++i) {
    Body* b = bodyAt(i);
    if (!b->isDynamic()) continue;
    std::vector<Pose> turned = base;
    turned[i].angle += kTurn;
    plus.clear();
    rows(turned, plus);
    turned[i].angle -= 2 * kTurn;
    minus.clear();
    rows(turned, minus);
    double k = 0;
    for (size_t r = 0; r < state_.size() && r < mid.size() && r < plus.size() && r < minus.size(); ++r) {
      const double curvature = (plus[r].value + minus[r].value - 2 * mid[r].value) / (kTurn * kTurn);
      const double force = state_[r].acc / h;
      if (std::isfinite(curvature) && std::isfinite(force)) k += std::fabs(force * curvature);
    }
    b->tensionInertia_ += h * h * k;
  }
}

Body* RowJoint::bodyAt(size_t i) const {
  const auto& b = bodies()[i];
  return b ? b.get() : world()->staticBody().get();
}

const std::vector<RowJoint::Pose>& RowJoint::poses(double h) const {
  std::vector<Pose>& out = poses_;
  out.clear();
  for (size_t i = 0; i < bodies().size(); ++i) {
    const cpBody* e = engineOf(bodyAt(i));
    out.push_back(Pose{cp::v(cpvadd(e->p, cpvmult(e->v, h))), e->a + h * e->w, cp::v(e->cog)});
  }
  return out;
}

void RowJoint::evaluate(double h, std::vector<Row>& out) const {
  out.clear();
  rows(poses(h), out);
  // A row that does not come out finite (a caller's NaN anchor or ratio) holds nothing this step.
  for (Row& r : out) {
    bool ok = std::isfinite(r.value) && std::isfinite(r.min) && std::isfinite(r.max);
    for (int i = 0; i < r.count; ++i)
      ok = ok && r.terms[i].linear.finite() && std::isfinite(r.terms[i].angular);
    if (!ok) r = Row{};
  }
}

double RowJoint::limitImpulse(double dt) const {
  if (breakUnderForce || std::isnan(maxForce)) return INFINITY;
  return std::max(0.0, maxForce) * dt;
}

double RowJoint::errorLimit() const { return std::isnan(maxError) ? INFINITY : std::max(0.0, maxError); }

double RowJoint::crossK(const Row& a, const Row& b) {
  double k = 0;
  for (int i = 0; i < a.count; ++i)
    for (int j = 0; j < b.count; ++j)
      if (a.terms[i].body == b.terms[j].body) {
        const cpBody* e = engineOf(a.terms[i].body);
        k += e->m_inv * a.terms[i].linear.dot(b.terms[j].linear) +
             turnInverse(a.terms[i].body) * a.terms[i].angular * b.terms[j].angular;
      }
  return k;
}

double RowJoint::springMassOf(const Row& r) {
  double k = 0;
  for (int i = 0; i < r.count; ++i)
    k += engineOf(r.terms[i].body)->m_inv * r.terms[i].linear.dot(r.terms[i].linear);
  if (k > 0) return 1 / k;
  const double full = crossK(r, r);  // a row of turns alone (angles, gears): its effective mass is fixed
  return full > 0 ? 1 / full : 0;
}

double RowJoint::compliance(const State& s) const {
  // An implicit spring of stiffness m·ω² and damping 2ζ·m·ω over a step h:
  // γ = 1 / (h·(h·k + c)) = 1 / (m·a2), with a2 = h·ω·(2ζ + h·ω).
  return s.springMass > 0 && a2_ > 0 ? 1 / (s.springMass * a2_) : INFINITY;
}

double RowJoint::rowVelocity(const Row& r) {
  double s = 0;
  for (int i = 0; i < r.count; ++i) {
    const cpBody* e = engineOf(r.terms[i].body);
    s += r.terms[i].linear.dot(cp::v(e->v)) + r.terms[i].angular * e->w;
  }
  return s;
}

bool RowJoint::turnsFar(const Row& r, double h) {
  for (int i = 0; i < r.count; ++i)
    if (r.terms[i].angular != 0 && std::fabs(engineOf(r.terms[i].body)->w) * h > kFarTurn) return true;
  return false;
}

void RowJoint::applyImpulse(const Row& r, double lambda) {
  if (!std::isfinite(lambda)) return;
  for (int i = 0; i < r.count; ++i) {
    cpBody* e = engineOf(r.terms[i].body);
    const cpVect v = cpvadd(e->v, cp::v(r.terms[i].linear * (e->m_inv * lambda)));
    const double w = e->w + r.terms[i].angular * turnInverse(r.terms[i].body) * lambda;
    if (cp::sane(cp::v(v)) && cp::sane(w)) {
      e->v = v;
      e->w = w;
      r.terms[i].body->clampSpeed();
    }
  }
}

void RowJoint::move(const Row& r, double lambda) {
  if (!std::isfinite(lambda)) return;
  for (int i = 0; i < r.count; ++i) {
    cpBody* e = engineOf(r.terms[i].body);
    if (cpBodyGetType(e) != CP_BODY_TYPE_DYNAMIC) continue;
    const cpVect p = cpvadd(e->p, cp::v(r.terms[i].linear * (e->m_inv * lambda)));
    const double a = e->a + r.terms[i].angular * turnInverse(r.terms[i].body) * lambda;
    if (!cp::sane(cp::v(p)) || !cp::sane(a)) continue;
    cp::sanitize(e);
    e->p = p;
    cpBodySetAngle(e, a);  // rebuilds the transform
  }
}

double RowJoint::impulse() const {
  double s = 0;
  for (const State& st : state_) s += st.acc * st.acc;
  return std::sqrt(s);
}

namespace {
double hertz(double f) { return std::isfinite(f) ? std::max(0.0, f) : 0.0; }
}  // namespace

bool RowJoint::springsSymplectically(double h) const {
  return !stiff && 2 * M_PI * hertz(frequency) * h <= kSymplecticLimit;
}

// A soft joint beyond the rigid limit is held as stiff, unless its force is
// capped: a slipping drive stays a soft row, which gives way at its cap.
bool RowJoint::heldRigidly(double h) const {
  return stiff || (2 * M_PI * hertz(frequency) * h > kRigidLimit && std::isinf(limitImpulse(h)));
}

bool RowJoint::springsImplicitly(double h) const {
  return !heldRigidly(h) && !springsSymplectically(h) && hertz(frequency) > 0;
}

size_t RowJoint::rowCount() {
  evaluate(0, scratch_);
  return scratch_.size();
}

double RowJoint::rowTarget(const State& s) const {
  // Keep C at the end of the step where it is now (or inside the range); the position pass removes the error itself.
  if (s.side == Side::Upper) return std::max(s.bound, s.row.value);
  if (s.side == Side::Lower) return std::min(s.bound, s.row.value);
  return s.row.value;
}

double RowJoint::heldError(size_t i) const {
  const State& s = state_[i];
  double e = scratch_[i].value - s.bound;
  if (s.side == Side::Upper) e = std::max(e, 0.0);
  if (s.side == Side::Lower) e = std::min(e, 0.0);
  if (s.side == Side::Off || !(crossK(scratch_[i], scratch_[i]) > 0)) return 0;
  return e;
}

void RowJoint::preStep(double dt) {
  h_ = dt;
  evaluate(0, scratch_);
  if (state_.size() != scratch_.size()) state_.assign(scratch_.size(), State{});
  const double z = std::isfinite(damping) ? std::max(0.0, damping) : 0.0;
  omega_ = 2 * M_PI * hertz(frequency);
  rigid_ = heldRigidly(dt);
  symplectic_ = springsSymplectically(dt);
  for (size_t i = 0; i < state_.size(); ++i) {
    State& s = state_[i];
    const Row& r = scratch_[i];
    Side side;
    if (r.min >= r.max) {
      side = Side::Equal;
      s.bound = r.min;
    } else if (r.value >= 0.5 * (r.min + r.max)) {
      side = Side::Upper;
      s.bound = r.max;
    } else {
      side = Side::Lower;
      s.bound = r.min;
    }
    if (side != s.side) s.acc = 0;
    s.side = side;
    if (side == Side::Upper) s.acc = std::min(s.acc, 0.0);
    if (side == Side::Lower) s.acc = std::max(s.acc, 0.0);
    s.error = r.value - s.bound;
    const double missed = s.error - s.predicted;
    s.miss = 0;
    if (std::isfinite(missed) && std::isfinite(s.curve) && side == Side::Equal && missed * s.curve > 0)
      s.miss = std::fabs(missed) < std::fabs(s.curve) ? missed : s.curve;
    s.predicted = NAN;
    s.curve = 0;
    s.ahead = NAN;
    s.row = r;
    s.k = crossK(r, r);
    s.lastSpringMass = s.springMass;
    s.springMass = springMassOf(r);
    // The spring's own mass leaves the turning out; a body that turns easily
    // about a far anchor follows it faster than its frequency says, and one
    // impulse a step would outrun it.
    if (symplectic_ && omega_ * dt * std::sqrt(s.springMass * s.k) > kSymplecticStable) symplectic_ = false;
  }
  if (!rigid_ && !symplectic_) {
    // The implicit soft row (unconditionally stable): Ċ + biasRate·C + γ·λ = 0 at the step's end.
    const double a1 = 2 * z + dt * omega_;
    a2_ = dt * omega_ * a1;
    biasRate_ = omega_ / a1;
  }
}

void RowJoint::warmStart(double dtCoef) {
  const double jMax = limitImpulse(h_);
  for (State& s : state_) {
    if (!(s.k > 0)) {
      s.acc = 0;
      continue;
    }
    if (!symplectic_) {
      s.acc *= dtCoef;
      applyImpulse(s.row, s.acc);
      continue;
    }
    // One symplectic spring impulse per step: the force at this step's pose,
    // damping taken implicitly so that any ratio stays stable.
    const double z = std::isfinite(damping) ? std::max(0.0, damping) : 0.0;
    const double e = std::clamp(s.error, -errorLimit(), errorLimit());
    const bool acts =
        s.side == Side::Equal || (s.side == Side::Upper && e > 0) || (s.side == Side::Lower && e < 0);
    double lambda = 0;
    if (acts) {
      const double c = 2 * z * omega_ * h_;
      lambda =
          -s.springMass * (h_ * omega_ * omega_ * e + c * rowVelocity(s.row)) / (1 + c * s.springMass * s.k);
      if (s.side == Side::Upper) lambda = std::min(lambda, 0.0);
      if (s.side == Side::Lower) lambda = std::max(lambda, 0.0);
    }
    s.acc = std::isfinite(lambda) ? std::clamp(lambda, -jMax, jMax) : 0.0;
    applyImpulse(s.row, s.acc);
  }
}

void RowJoint::solveVelocity(double dt) {
  if (symplectic_) return;
  if (block_) return block_->solveVelocity(dt);
  solveRows(dt, false);
}

void RowJoint::solveRows(double dt, bool rangesOnly) {
  const double jMax = limitImpulse(dt);
  for (size_t i = 0; i < state_.size(); ++i) {
    State& s = state_[i];
    if (!(s.k > 0) || (rangesOnly && s.side == Side::Equal)) continue;
    evaluate(dt, scratch_);  // the pose at the end of the step, after the impulses so far
    const Row& p = scratch_[i];
    double lambda;
    if (rigid_) {
      const double k = crossK(p, s.row);
      if (k > 0.1 * s.k && !turnsFar(s.row, dt)) {
        lambda = -(p.value - rowTarget(s)) / (dt * k);
      } else {
        // The step's end turns the row away from where it starts (an end
        // drawn through its anchor flips a length's gradient): that pose says
        // nothing of how to reach the target, and a Newton step from it
        // flings the bodies. The velocity form on the start's gradient.
        lambda = -(rowVelocity(s.row) + (s.row.value - rowTarget(s)) / dt) / s.k;
      }
    } else {
      const double e = std::clamp(s.error, -errorLimit(), errorLimit());
      const double ep = p.value - s.bound;
      const double gamma = compliance(s);
      lambda = -((ep - s.error) / dt + biasRate_ * e + gamma * s.acc) / (s.k + gamma);
    }
    double lo = -jMax, hi = jMax;
    if (s.side == Side::Upper) hi = 0;
    if (s.side == Side::Lower) lo = 0;
    const double old = s.acc;
    if (!std::isfinite(lambda)) continue;
    s.acc = std::clamp(old + lambda, lo, hi);
    applyImpulse(s.row, s.acc - old);
  }
}

double RowJoint::solvePosition() {
  if (block_) return 0;  // the world solves the block
  return solveRowPositions(false);
}

double RowJoint::solveRowPositions(bool rangesOnly) {
  const double cap = std::min(kMaxCorrection, errorLimit());
  double worst = 0;
  for (size_t i = 0; i < state_.size(); ++i) {
    if (rangesOnly && state_[i].side == Side::Equal) continue;
    evaluate(0, scratch_);
    const Row& r = scratch_[i];
    const double e = heldError(i);
    if (e == 0) continue;
    const double k = crossK(r, r);
    worst = std::max(worst, std::fabs(e));
    move(r, -std::clamp(e, -cap, cap) / k);
  }
  return worst;
}

}  // namespace platform::phys
