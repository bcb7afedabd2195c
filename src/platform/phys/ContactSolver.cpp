#include "platform/phys/ContactSolver.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/phys/Cp.h"

namespace platform::phys {

namespace {

cpVect relativeVelocity(const cpBody* a, const cpBody* b, cpVect r1, cpVect r2) {
  return cpvsub(cpvadd(b->v, cpvmult(cpvperp(r2), b->w)), cpvadd(a->v, cpvmult(cpvperp(r1), a->w)));
}

cpVect relativeBiasVelocity(const cpBody* a, const cpBody* b, cpVect r1, cpVect r2) {
  return cpvsub(cpvadd(b->v_bias, cpvmult(cpvperp(r2), b->w_bias)),
                cpvadd(a->v_bias, cpvmult(cpvperp(r1), a->w_bias)));
}

// What a two-point contact's rows share through a step: the points' lever
// arms about the normal and the 2×2 matrix of their normal rows, inverted.
struct PairRows {
  double n1a = 0, n1b = 0, n2a = 0, n2b = 0;  // cross(r, n) of points 1 and 2 on bodies a and b
  double k11 = 0, k12 = 0, k22 = 0;
  double i11 = 0, i12 = 0, i22 = 0;  // the inverse
  bool coupled = false;              // false: the engine's own solve
};

PairRows pairRows(const cpArbiter* arb) {
  PairRows p;
  if (arb->count != 2) return p;
  const cpBody *a = arb->body_a, *b = arb->body_b;
  const cpContact* c = arb->contacts;
  const cpVect n = arb->n;
  p.n1a = cpvcross(c[0].r1, n);
  p.n1b = cpvcross(c[0].r2, n);
  p.n2a = cpvcross(c[1].r1, n);
  p.n2b = cpvcross(c[1].r2, n);
  const double mass = a->m_inv + b->m_inv;
  p.k11 = mass + a->i_inv * p.n1a * p.n1a + b->i_inv * p.n1b * p.n1b;
  p.k22 = mass + a->i_inv * p.n2a * p.n2a + b->i_inv * p.n2b * p.n2b;
  p.k12 = mass + a->i_inv * p.n1a * p.n2a + b->i_inv * p.n1b * p.n2b;
  const double det = p.k11 * p.k22 - p.k12 * p.k12;
  p.coupled = std::isfinite(det) && p.k11 * p.k11 < ContactSolver::kMaxCondition * det;
  if (p.coupled) {
    p.i11 = p.k22 / det;
    p.i22 = p.k11 / det;
    p.i12 = -p.k12 / det;
  }
  return p;
}

// The two accumulated impulses x ≥ 0 with K·x + b ≥ 0 and x·(K·x + b) = 0,
// b being the rows' velocities short of their targets with the accumulated
// impulses taken out: of the four cases (both points pressing, either one,
// neither) the one that holds.
void solvePair(const PairRows& p, double b1, double b2, double& x1, double& x2) {
  x1 = -(p.i11 * b1 + p.i12 * b2);
  x2 = -(p.i12 * b1 + p.i22 * b2);
  if (x1 >= 0 && x2 >= 0) return;
  x1 = -b1 / p.k11;
  x2 = 0;
  if (x1 >= 0 && p.k12 * x1 + b2 >= 0) return;
  x1 = 0;
  x2 = -b2 / p.k22;
  if (x2 >= 0 && p.k12 * x2 + b1 >= 0) return;
  x1 = x2 = 0;
}

// Both points' normal impulses j1, j2 on the bodies' velocities (or, for
// the position correction, on their bias velocities), in one update.
void pushPair(const cpBody* a, const cpBody* b, const PairRows& p, cpVect n, double j1, double j2, cpVect& va,
              double& wa, cpVect& vb, double& wb) {
  const cpVect j = cpvmult(n, j1 + j2);
  va = cpvsub(va, cpvmult(j, a->m_inv));
  wa -= a->i_inv * (p.n1a * j1 + p.n2a * j2);
  vb = cpvadd(vb, cpvmult(j, b->m_inv));
  wb += b->i_inv * (p.n1b * j1 + p.n2b * j2);
}

void solveCoupled(cpArbiter* arb, const PairRows& p) {
  cpBody *a = arb->body_a, *b = arb->body_b;
  cpContact* c = arb->contacts;
  const cpVect n = arb->n, t = cpvperp(n);

  // Friction first, point by point, bounded by the normal impulses so far.
  for (int i = 0; i < 2; ++i) {
    const cpVect vr = cpvadd(relativeVelocity(a, b, c[i].r1, c[i].r2), arb->surface_vr);
    const double limit = arb->u * c[i].jnAcc, old = c[i].jtAcc;
    c[i].jtAcc = std::clamp(old - cpvdot(vr, t) * c[i].tMass, -limit, limit);
    const cpVect j = cpvmult(t, c[i].jtAcc - old);
    a->v = cpvsub(a->v, cpvmult(j, a->m_inv));
    a->w -= a->i_inv * cpvcross(c[i].r1, j);
    b->v = cpvadd(b->v, cpvmult(j, b->m_inv));
    b->w += b->i_inv * cpvcross(c[i].r2, j);
  }

  // The normal rows against the bounce target, then the position correction's.
  {
    const double a1 = c[0].jnAcc, a2 = c[1].jnAcc;
    const double g1 = cpvdot(relativeVelocity(a, b, c[0].r1, c[0].r2), n) + c[0].bounce;
    const double g2 = cpvdot(relativeVelocity(a, b, c[1].r1, c[1].r2), n) + c[1].bounce;
    double x1, x2;
    solvePair(p, g1 - (p.k11 * a1 + p.k12 * a2), g2 - (p.k12 * a1 + p.k22 * a2), x1, x2);
    c[0].jnAcc = x1;
    c[1].jnAcc = x2;
    pushPair(a, b, p, n, x1 - a1, x2 - a2, a->v, a->w, b->v, b->w);
  }
  {
    const double a1 = c[0].jBias, a2 = c[1].jBias;
    const double g1 = cpvdot(relativeBiasVelocity(a, b, c[0].r1, c[0].r2), n) - c[0].bias;
    const double g2 = cpvdot(relativeBiasVelocity(a, b, c[1].r1, c[1].r2), n) - c[1].bias;
    double x1, x2;
    solvePair(p, g1 - (p.k11 * a1 + p.k12 * a2), g2 - (p.k12 * a1 + p.k22 * a2), x1, x2);
    c[0].jBias = x1;
    c[1].jBias = x2;
    pushPair(a, b, p, n, x1 - a1, x2 - a2, a->v_bias, a->w_bias, b->v_bias, b->w_bias);
  }
}

}  // namespace

// The engine's own step (7.0.3), phase for phase; only the contacts' solve is ours.
void ContactSolver::step(cpSpace* space, double dt) {
  if (dt == 0) return;
  space->stamp++;
  const double previousDt = space->curr_dt;
  space->curr_dt = dt;
  cpArray* bodies = space->dynamicBodies;
  cpArray* constraints = space->constraints;
  cpArray* arbiters = space->arbiters;
  auto arbiter = [arbiters](int i) { return static_cast<cpArbiter*>(arbiters->arr[i]); };
  auto body = [bodies](int i) { return static_cast<cpBody*>(bodies->arr[i]); };
  auto constraint = [constraints](int i) { return static_cast<cpConstraint*>(constraints->arr[i]); };

  for (int i = 0; i < arbiters->num; i++) {
    cpArbiter* arb = arbiter(i);
    arb->state = CP_ARBITER_STATE_NORMAL;
    if (!cpBodyIsSleeping(arb->body_a) && !cpBodyIsSleeping(arb->body_b)) cpArbiterUnthread(arb);
  }
  arbiters->num = 0;

  cpSpaceLock(space);
  for (int i = 0; i < bodies->num; i++) body(i)->position_func(body(i), dt);
  cpSpacePushFreshContactBuffer(space);
  cpSpatialIndexEach(space->dynamicShapes, reinterpret_cast<cpSpatialIndexIteratorFunc>(cpShapeUpdateFunc),
                     nullptr);
  cpSpatialIndexReindexQuery(space->dynamicShapes,
                             reinterpret_cast<cpSpatialIndexQueryFunc>(cpSpaceCollideShapes), space);
  cpSpaceUnlock(space, cpFalse);

  cpSpaceProcessComponents(space, dt);

  cpSpaceLock(space);
  cpHashSetFilter(space->cachedArbiters, reinterpret_cast<cpHashSetFilterFunc>(cpSpaceArbiterSetFilter),
                  space);
  const double slop = space->collisionSlop;
  const double biasCoef = 1.0 - cpfpow(space->collisionBias, dt);
  for (int i = 0; i < arbiters->num; i++) cpArbiterPreStep(arbiter(i), dt, slop, biasCoef);
  for (int i = 0; i < constraints->num; i++) {
    cpConstraint* c = constraint(i);
    if (c->preSolve) c->preSolve(c, space);
    c->klass->preStep(c, dt);
  }

  const double damping = cpfpow(space->damping, dt);
  const cpVect gravity = space->gravity;
  for (int i = 0; i < bodies->num; i++) body(i)->velocity_func(body(i), gravity, damping, dt);

  const double dtCoef = previousDt == 0 ? 0.0 : dt / previousDt;
  for (int i = 0; i < arbiters->num; i++) cpArbiterApplyCachedImpulse(arbiter(i), dtCoef);
  for (int i = 0; i < constraints->num; i++) constraint(i)->klass->applyCachedImpulse(constraint(i), dtCoef);

  // The pairs' matrices hold for the whole solve: the contacts' arms stay as the pre-step left them.
  std::vector<PairRows> rows(static_cast<size_t>(arbiters->num));
  for (int i = 0; i < arbiters->num; i++) rows[i] = pairRows(arbiter(i));
  for (int it = 0; it < space->iterations; it++) {
    for (int i = 0; i < arbiters->num; i++) {
      if (rows[i].coupled)
        solveCoupled(arbiter(i), rows[i]);
      else
        cpArbiterApplyImpulse(arbiter(i));
    }
    for (int i = 0; i < constraints->num; i++) constraint(i)->klass->applyImpulse(constraint(i), dt);
  }

  for (int i = 0; i < constraints->num; i++) {
    cpConstraint* c = constraint(i);
    if (c->postSolve) c->postSolve(c, space);
  }
  for (int i = 0; i < arbiters->num; i++) {
    cpArbiter* arb = arbiter(i);
    arb->handler->postSolveFunc(arb, space, arb->handler->userData);
  }
  cpSpaceUnlock(space, cpTrue);
}

}  // namespace platform::phys
