#include "platform/phys/ContactSolver.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/phys/Cp.h"
#include "platform/phys/Dispatcher.h"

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

// The contact's impulses of the last step on its bodies, scaled to this
// step's length, and remembered so (the engine's own warm start applies
// them scaled but keeps them as they were: after a step half as long, a
// contact pushes twice what it held and can take back only half of it, and
// a light body pressed into the floor by a heavy one is flung off it).
void applyCachedImpulse(cpArbiter* arb, double dtCoef) {
  if (cpArbiterIsFirstContact(arb)) return;
  dtCoef = std::min(dtCoef, 1.0);
  for (int i = 0; i < arb->count; i++) {
    cpContact& c = arb->contacts[i];
    c.jnAcc *= dtCoef;
    c.jtAcc *= dtCoef;
    apply_impulses(arb->body_a, arb->body_b, c.r1, c.r2, cpvrotate(arb->n, cpv(c.jnAcc, c.jtAcc)));
  }
}

double kScalar(const cpBody* a, const cpBody* b, cpVect r1, cpVect r2, cpVect n) {
  const double c1 = cpvcross(r1, n), c2 = cpvcross(r2, n);
  return a->m_inv + b->m_inv + a->i_inv * c1 * c1 + b->i_inv * c2 * c2;
}

// The radius the engine rounds a shape's outline by.
cpFloat& roundingOf(cpShape* s) {
  switch (s->klass->type) {
    case CP_CIRCLE_SHAPE:
      return reinterpret_cast<cpCircleShape*>(s)->r;
    case CP_SEGMENT_SHAPE:
      return reinterpret_cast<cpSegmentShape*>(s)->r;
    default:
      return reinterpret_cast<cpPolyShape*>(s)->r;
  }
}

// How far the two bounds' shadows across gravity overlap (negative: apart).
double shadowOverlap(cpBB p, cpBB q, cpVect down) {
  const cpVect across = cpvperp(down);
  auto shadow = [across](cpBB b) {
    const double xs[2] = {b.l, b.r}, ys[2] = {b.b, b.t};
    double lo = INFINITY, hi = -INFINITY;
    for (double x : xs)
      for (double y : ys) {
        const double d = cpvdot(cpv(x, y), across);
        lo = std::min(lo, d);
        hi = std::max(hi, d);
      }
    return std::pair{lo, hi};
  };
  const auto [p0, p1] = shadow(p);
  const auto [q0, q1] = shadow(q);
  return std::min(p1, q1) - std::max(p0, q0);
}

// A contact ahead of touching: two shapes of free bodies, one above the
// other along gravity and near enough that the step's motion might carry
// them into each other before the engine sees them touch (it finds a
// contact only once shapes overlap: a box falling its 2 px gap onto a
// stopped column at 600 px/s would end the step 8 px inside it, and a column
// of such landings sinks far beyond its gaps). Solved with the engine's
// contacts as a contact that lets them close their gap, and the engine's
// slop, in the coming step and no further: it pushes only what would sink
// in, carries no friction and no bounce, and no listener hears of it; the
// collision itself is the engine's, once they touch. Shapes whose shadows
// across gravity do not overlap would only slide past each other.
struct Landing {
  cpArbiter arb{};  // a stand-in, for the solves
  cpContact contacts[CP_MAX_CONTACTS_PER_ARBITER]{};
};

using ShapePair = std::pair<const cpShape*, const cpShape*>;
struct ShapePairHash {
  size_t operator()(const ShapePair& p) const {
    return std::hash<const void*>()(p.first) * 31 + std::hash<const void*>()(p.second);
  }
};
ShapePair unordered(const cpShape* a, const cpShape* b) { return a < b ? ShapePair{a, b} : ShapePair{b, a}; }

// Whether a body moves fast enough to close the engine's slop twice over in a step.
bool fast(cpBody* b, cpSpace* space, double dt) {
  return cpBodyGetType(b) == CP_BODY_TYPE_DYNAMIC && 2 * cpvlength(b->v) * dt > space->collisionSlop;
}

// Whether any body moves faster than `speed`.
bool anyFaster(cpSpace* space, double speed) {
  cpArray* bodies = space->dynamicBodies;
  for (int i = 0; i < bodies->num; ++i) {
    cpBody* b = static_cast<cpBody*>(bodies->arr[i]);
    if (cpBodyGetType(b) == CP_BODY_TYPE_DYNAMIC && cpvlengthsq(b->v) > speed * speed) return true;
  }
  return false;
}

std::vector<Landing> landings(cpSpace* space, double dt) {
  std::vector<Landing> out;
  const cpVect g = space->gravity;
  const double gl = cpvlength(g);
  if (!(gl > 0)) return out;
  const cpVect down = cpvmult(g, 1 / gl);
  cpArray* bodies = space->dynamicBodies;
  if (!anyFaster(space, space->collisionSlop / (2 * dt))) return out;

  std::unordered_set<ShapePair, ShapePairHash> seen;
  for (int i = 0; i < space->arbiters->num; ++i) {
    const cpArbiter* arb = static_cast<cpArbiter*>(space->arbiters->arr[i]);
    seen.insert(unordered(arb->a, arb->b));
  }
  std::vector<cpShape*> near;
  for (int i = 0; i < bodies->num; ++i) {
    cpBody* body = static_cast<cpBody*>(bodies->arr[i]);
    if (!fast(body, space, dt)) continue;
    // Within the travel of a step at twice the body's speed: the solve may
    // stop the body below it, or send it up towards the one above.
    const double reach = 2 * cpvlength(body->v) * dt;
    auto grown = [reach](cpBB b) { return cpBBNew(b.l - reach, b.b - reach, b.r + reach, b.t + reach); };
    cpBB all = cpBBNew(INFINITY, INFINITY, -INFINITY, -INFINITY);
    CP_BODY_FOREACH_SHAPE(body, shape) if (!shape->sensor) all = cpBBMerge(all, shape->bb);
    if (!(all.l <= all.r)) continue;
    near.clear();
    cpSpaceBBQuery(
        space, grown(all), CP_SHAPE_FILTER_ALL,
        [](cpShape* s, void* data) {
          if (!s->sensor && cpBodyGetType(s->body) == CP_BODY_TYPE_DYNAMIC)
            static_cast<std::vector<cpShape*>*>(data)->push_back(s);
        },
        &near);
    CP_BODY_FOREACH_SHAPE(body, shape) {
      if (shape->sensor) continue;
      const cpBB bb = shape->bb;
      for (cpShape* other : near) {
        cpBody* ob = other->body;
        if (ob == body || !cpBBIntersects(grown(bb), other->bb)) continue;
        if (!(shadowOverlap(bb, other->bb, down) > 0)) continue;
        if (seen.count(unordered(shape, other))) continue;
        if (!Dispatcher::freeCollision(shape, other)) continue;
        // The engine's own contact points, of the shape grown by the reach
        // (its outline rounded that much further): taken back to its
        // outline, they are the points where the two would meet.
        cpFloat& r = roundingOf(shape);
        const cpFloat own = r;
        r = own + reach;
        const cpContactPointSet set = cpShapesCollide(shape, other);
        r = own;
        if (set.count == 0 || std::fabs(cpvdot(set.normal, down)) < M_SQRT1_2) continue;
        Landing l;
        l.arb.body_a = body;
        l.arb.body_b = ob;
        l.arb.n = set.normal;
        bool apart = true;
        for (int k = 0; k < set.count; ++k) {
          cpContact& c = l.contacts[k];
          const double gap = set.points[k].distance + reach;
          c.r1 = cpvsub(cpvsub(set.points[k].pointA, cpvmult(set.normal, reach)), body->p);
          c.r2 = cpvsub(set.points[k].pointB, ob->p);
          const double kn = kScalar(body, ob, c.r1, c.r2, set.normal);
          const double kt = kScalar(body, ob, c.r1, c.r2, cpvperp(set.normal));
          c.nMass = 1 / kn;
          c.tMass = 1 / kt;
          c.bounce = (gap + space->collisionSlop) / dt;
          apart = apart && gap > 0 && kn > 1e-12 && std::isfinite(c.nMass) && std::isfinite(c.tMass);
        }
        if (!apart) continue;  // touching already: a pair the engine left alone on purpose
        seen.insert(unordered(shape, other));
        l.arb.count = set.count;
        out.push_back(l);
      }
    }
  }
  for (Landing& l : out) l.arb.contacts = l.contacts;
  return out;
}

// Stacks: bodies resting on one another along gravity, down to a body that
// does not move under forces. The solve's iterations carry a load one body
// at a time, so a column of many more bodies than the iterations can carry
// never takes its whole weight, nor the blow of a box landing on it, within
// a step: it sinks into itself and rings like a spring for seconds.
struct Stacks {
  int depth = 0;           // the tallest stack's height in bodies (0: nothing stands on a fixed body)
  std::vector<int> level;  // per contact: the height of the body it holds up (0: it holds up no stack)
  std::vector<char> upperIsB;
  std::vector<size_t> order;  // the contacts that hold up a stack, lowest first
};

Stacks findStacks(cpSpace* space, const std::vector<cpArbiter*>& contacts) {
  Stacks out;
  const size_t num = contacts.size();
  out.level.assign(num, 0);
  out.upperIsB.assign(num, 0);
  const double gl = cpvlength(space->gravity);
  if (!(gl > 0)) return out;
  const cpVect down = cpvmult(space->gravity, 1 / gl);
  // The contacts of a body on another along gravity (within 45°), the upper dynamic.
  struct Rest {
    size_t contact;
    cpBody *upper, *lower;
  };
  std::vector<Rest> rests;
  for (size_t i = 0; i < num; ++i) {
    const cpArbiter* arb = contacts[i];
    const double along = cpvdot(arb->n, down);
    if (arb->count == 0 || std::fabs(along) < M_SQRT1_2) continue;
    out.upperIsB[i] = along < 0;  // the normal runs from a to b: up, when b is the upper
    cpBody* upper = along < 0 ? arb->body_b : arb->body_a;
    if (cpBodyGetType(upper) == CP_BODY_TYPE_DYNAMIC)
      rests.push_back({i, upper, along < 0 ? arb->body_a : arb->body_b});
  }
  if (ContactSolver::kDeepStackShare * static_cast<int>(rests.size()) <= space->iterations) return out;
  // The bodies, numbered in address order for the look-ups (the order of
  // the work below is the contacts').
  std::vector<const cpBody*> ids;
  ids.reserve(2 * rests.size());
  for (const Rest& r : rests) {
    ids.push_back(r.upper);
    if (cpBodyGetType(r.lower) == CP_BODY_TYPE_DYNAMIC) ids.push_back(r.lower);
  }
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  auto id = [&ids](const cpBody* b) {
    return static_cast<size_t>(std::lower_bound(ids.begin(), ids.end(), b) - ids.begin());
  };
  // Each body's height: 1 on fixed bodies alone, else one more than the
  // highest of the bodies it rests on, once they all have theirs (a body
  // resting on one that stands on nothing fixed has none).
  const size_t n = ids.size();
  std::vector<int> level(n, 0), waiting(n, 0);
  std::vector<char> grounded(n, 0);
  std::vector<size_t> firstAbove(n + 1, 0), above(rests.size());
  std::vector<size_t> upperId(rests.size()), lowerId(rests.size(), n);  // n: a fixed body
  for (size_t k = 0; k < rests.size(); ++k) {
    upperId[k] = id(rests[k].upper);
    if (cpBodyGetType(rests[k].lower) == CP_BODY_TYPE_DYNAMIC) {
      lowerId[k] = id(rests[k].lower);
      ++waiting[upperId[k]];
      ++firstAbove[lowerId[k] + 1];
    } else {
      grounded[upperId[k]] = 1;
    }
  }
  for (size_t b = 0; b < n; ++b) firstAbove[b + 1] += firstAbove[b];
  {
    std::vector<size_t> fill(firstAbove.begin(), firstAbove.end() - 1);
    for (size_t k = 0; k < rests.size(); ++k)
      if (lowerId[k] < n) above[fill[lowerId[k]]++] = upperId[k];
  }
  std::vector<size_t> ready;
  for (size_t k = 0; k < rests.size(); ++k) {
    const size_t u = upperId[k];
    if (grounded[u] && waiting[u] == 0 && level[u] == 0) {
      level[u] = 1;
      ready.push_back(u);
    }
  }
  while (!ready.empty()) {
    const size_t b = ready.back();
    ready.pop_back();
    out.depth = std::max(out.depth, level[b]);
    for (size_t j = firstAbove[b]; j < firstAbove[b + 1]; ++j) {
      const size_t u = above[j];
      level[u] = std::max(level[u], level[b] + 1);
      if (--waiting[u] == 0) ready.push_back(u);
    }
  }
  for (size_t k = 0; k < rests.size(); ++k) {
    const size_t u = upperId[k];
    if (level[u] > 0 && waiting[u] == 0) {
      out.level[rests[k].contact] = level[u];
      out.order.push_back(rests[k].contact);
    }
  }
  std::stable_sort(out.order.begin(), out.order.end(),
                   [&out](size_t x, size_t y) { return out.level[x] < out.level[y]; });
  return out;
}

// A body's kinetic energy, twice over (a body that cannot turn has none in turning).
double energyOf(const cpBody* b) {
  return cpvlengthsq(b->v) / b->m_inv + (b->i_inv > 0 ? b->w * b->w / b->i_inv : 0.0);
}

// Sets the upper body of a contact (b when `upperIsB`, else a) onto the
// lower as if the lower could not move: the normal impulses, each pushing,
// on the upper body alone, that leave no point closing faster than its
// target (`bounce` of the contact: 0 for a touching one, the gap still to
// close for one ahead of touching). Never more: the upper body's kinetic
// energy may only fall, and the contact's own impulses stay as the solve
// left them (listeners read those).
void settleOnto(cpArbiter* arb, bool upperIsB, bool ahead) {
  cpBody* u = upperIsB ? arb->body_b : arb->body_a;
  if (!(u->m_inv > 0) || arb->count == 0) return;
  const cpVect n = arb->n;
  const double side = upperIsB ? 1 : -1;  // the upper body's impulses along n
  cpContact* c = arb->contacts;
  const cpVect v0 = u->v;
  const double w0 = u->w, e0 = energyOf(u);
  auto closing = [&](int k) {
    return cpvdot(relativeVelocity(arb->body_a, arb->body_b, c[k].r1, c[k].r2), n) +
           (ahead ? c[k].bounce : 0.0);
  };
  auto push = [&](int k, double j) {
    const cpVect r = upperIsB ? c[k].r2 : c[k].r1;
    u->v = cpvadd(u->v, cpvmult(n, side * j * u->m_inv));
    u->w += u->i_inv * cpvcross(r, cpvmult(n, side * j));
  };
  auto kOf = [&](int k, int l) {
    const cpVect rk = upperIsB ? c[k].r2 : c[k].r1, rl = upperIsB ? c[l].r2 : c[l].r1;
    return u->m_inv + u->i_inv * cpvcross(rk, n) * cpvcross(rl, n);
  };
  if (arb->count == 2) {
    PairRows p;
    p.k11 = kOf(0, 0);
    p.k22 = kOf(1, 1);
    p.k12 = kOf(0, 1);
    const double det = p.k11 * p.k22 - p.k12 * p.k12;
    if (std::isfinite(det) && p.k11 * p.k11 < ContactSolver::kMaxCondition * det) {
      p.i11 = p.k22 / det;
      p.i22 = p.k11 / det;
      p.i12 = -p.k12 / det;
      double x1, x2;
      solvePair(p, closing(0), closing(1), x1, x2);
      push(0, x1);
      push(1, x2);
    } else {
      for (int k = 0; k < 2; ++k) push(k, std::max(0.0, -closing(k) / kOf(k, k)));
    }
  } else {
    for (int k = 0; k < arb->count; ++k) push(k, std::max(0.0, -closing(k) / kOf(k, k)));
  }
  if (!(energyOf(u) <= e0) || !cp::sane(cp::v(u->v)) || !std::isfinite(u->w)) {
    u->v = v0;
    u->w = w0;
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
  for (int i = 0; i < arbiters->num; i++) applyCachedImpulse(arbiter(i), dtCoef);
  for (int i = 0; i < constraints->num; i++) constraint(i)->klass->applyCachedImpulse(constraint(i), std::min(dtCoef, 1.0));

  // Contacts ahead of touching are solved with the engine's. The pairs'
  // matrices hold for the whole solve: the contacts' arms stay as the
  // pre-step left them.
  std::vector<Landing> ahead = landings(space, dt);
  const size_t engineCount = static_cast<size_t>(arbiters->num);
  std::vector<cpArbiter*> contacts(engineCount + ahead.size());
  std::vector<PairRows> rows(contacts.size());
  for (size_t i = 0; i < contacts.size(); i++) {
    contacts[i] = i < engineCount ? arbiter(static_cast<int>(i)) : &ahead[i - engineCount].arb;
    rows[i] = pairRows(contacts[i]);
  }
  auto solve = [&](size_t i) {
    if (rows[i].coupled)
      solveCoupled(contacts[i], rows[i]);
    else
      cpArbiterApplyImpulse(contacts[i]);
  };
  for (int it = 0; it < space->iterations; it++) {
    for (size_t i = 0; i < contacts.size(); i++) solve(i);
    for (int i = 0; i < constraints->num; i++) constraint(i)->klass->applyImpulse(constraint(i), dt);
  }
  // A deep stack, while anything moves: further sweeps over the contacts
  // that hold it up, kSweepsPerLevel in all for each body of its height,
  // then each body set onto the ones it rests on, from the ground up. (At
  // rest the solve's remembered impulses hold a stack of any height.)
  const Stacks stacks = anyFaster(space, kStillSpeed) ? findStacks(space, contacts) : Stacks{};
  const int further = std::clamp(kSweepsPerLevel * stacks.depth - space->iterations, 0, kMaxFurtherSweeps);
  if (kDeepStackShare * stacks.depth > space->iterations && further > 0) {
    for (int it = 0; it < further; it++)
      for (size_t i = 0; i < contacts.size(); i++)
        if (stacks.level[i]) solve(i);
    for (size_t i : stacks.order) settleOnto(contacts[i], stacks.upperIsB[i], i >= engineCount);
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
