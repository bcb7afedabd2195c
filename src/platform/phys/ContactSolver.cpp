#include "platform/phys/ContactSolver.h"

#include <algorithm>
#include <cmath>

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

void applyImpulses(cpBody* a, cpBody* b, cpVect r1, cpVect r2, cpVect j) {
  a->v = cpvsub(a->v, cpvmult(j, a->m_inv));
  a->w -= a->i_inv * cpvcross(r1, j);
  b->v = cpvadd(b->v, cpvmult(j, b->m_inv));
  b->w += b->i_inv * cpvcross(r2, j);
}

void applyBiasImpulses(cpBody* a, cpBody* b, cpVect r1, cpVect r2, cpVect j) {
  a->v_bias = cpvsub(a->v_bias, cpvmult(j, a->m_inv));
  a->w_bias -= a->i_inv * cpvcross(r1, j);
  b->v_bias = cpvadd(b->v_bias, cpvmult(j, b->m_inv));
  b->w_bias += b->i_inv * cpvcross(r2, j);
}

// The two accumulated impulses x ≥ 0 with K·x + b ≥ 0 and x·(K·x + b) = 0,
// K = [k11 k12; k12 k22] and b the velocities the accumulated impulses so far
// leave out; false when K is too near singular to trust.
bool solvePair(double k11, double k12, double k22, double b1, double b2, double& x1, double& x2) {
  const double det = k11 * k22 - k12 * k12;
  if (!(k11 * k11 < ContactSolver::kMaxCondition * det)) return false;
  // Both points pressing.
  x1 = -(k22 * b1 - k12 * b2) / det;
  x2 = -(k11 * b2 - k12 * b1) / det;
  if (x1 >= 0 && x2 >= 0) return true;
  // Only the first.
  x1 = -b1 / k11;
  x2 = 0;
  if (x1 >= 0 && k12 * x1 + b2 >= 0) return true;
  // Only the second.
  x1 = 0;
  x2 = -b2 / k22;
  if (x2 >= 0 && k12 * x2 + b1 >= 0) return true;
  // Neither (both separating).
  x1 = x2 = 0;
  return true;
}

// One pair of normal rows (velocity or bias): `gap(i)` is row i's velocity
// short of its target, `acc(i)` its accumulated impulse, `push` applies one.
template <class Gap, class Acc, class Push>
void solveNormalPair(cpArbiter* arb, double k11, double k12, double k22, Gap gap, Acc acc, Push push) {
  cpContact* c = arb->contacts;
  const double a1 = acc(0), a2 = acc(1);
  double x1, x2;
  if (solvePair(k11, k12, k22, gap(0) - (k11 * a1 + k12 * a2), gap(1) - (k12 * a1 + k22 * a2), x1, x2) &&
      std::isfinite(x1) && std::isfinite(x2)) {
    acc(0) = x1;
    acc(1) = x2;
    push(0, x1 - a1);
    push(1, x2 - a2);
    return;
  }
  for (int i = 0; i < 2; ++i) {
    const double old = acc(i);
    acc(i) = std::max(old - gap(i) * c[i].nMass, 0.0);
    push(i, acc(i) - old);
  }
}

}  // namespace

void ContactSolver::applyImpulse(cpArbiter* arb) {
  if (arb->count != 2) return cpArbiterApplyImpulse(arb);
  cpBody *a = arb->body_a, *b = arb->body_b;
  cpContact* c = arb->contacts;
  const cpVect n = arb->n, t = cpvperp(n);

  // Friction first, bounded by the normal impulses so far.
  for (int i = 0; i < 2; ++i) {
    const cpVect vr = cpvadd(relativeVelocity(a, b, c[i].r1, c[i].r2), arb->surface_vr);
    const double limit = arb->u * c[i].jnAcc, old = c[i].jtAcc;
    c[i].jtAcc = std::clamp(old - cpvdot(vr, t) * c[i].tMass, -limit, limit);
    applyImpulses(a, b, c[i].r1, c[i].r2, cpvmult(t, c[i].jtAcc - old));
  }

  const double mass = a->m_inv + b->m_inv;
  const double n1a = cpvcross(c[0].r1, n), n1b = cpvcross(c[0].r2, n);
  const double n2a = cpvcross(c[1].r1, n), n2b = cpvcross(c[1].r2, n);
  const double k11 = mass + a->i_inv * n1a * n1a + b->i_inv * n1b * n1b;
  const double k22 = mass + a->i_inv * n2a * n2a + b->i_inv * n2b * n2b;
  const double k12 = mass + a->i_inv * n1a * n2a + b->i_inv * n1b * n2b;

  solveNormalPair(
      arb, k11, k12, k22,
      [&](int i) { return cpvdot(relativeVelocity(a, b, c[i].r1, c[i].r2), n) + c[i].bounce; },
      [&](int i) -> double& { return c[i].jnAcc; },
      [&](int i, double j) { applyImpulses(a, b, c[i].r1, c[i].r2, cpvmult(n, j)); });
  solveNormalPair(
      arb, k11, k12, k22,
      [&](int i) { return cpvdot(relativeBiasVelocity(a, b, c[i].r1, c[i].r2), n) - c[i].bias; },
      [&](int i) -> double& { return c[i].jBias; },
      [&](int i, double j) { applyBiasImpulses(a, b, c[i].r1, c[i].r2, cpvmult(n, j)); });
}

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
  cpSpatialIndexReindexQuery(space->dynamicShapes, reinterpret_cast<cpSpatialIndexQueryFunc>(cpSpaceCollideShapes),
                             space);
  cpSpaceUnlock(space, cpFalse);

  cpSpaceProcessComponents(space, dt);

  cpSpaceLock(space);
  cpHashSetFilter(space->cachedArbiters, reinterpret_cast<cpHashSetFilterFunc>(cpSpaceArbiterSetFilter), space);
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

  for (int it = 0; it < space->iterations; it++) {
    for (int i = 0; i < arbiters->num; i++) applyImpulse(arbiter(i));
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
