#include "platform/phys/Dispatcher.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/core/Log.h"
#include "platform/phys/Cp.h"
#include "platform/phys/World.h"

namespace platform::phys {

namespace {

// The engine cannot solve a contact that neither body can answer (both held
// in translation and unable to turn about it): such pairs are left unsolved.
bool solvable(const cpArbiter* arb) {
  const cpBody *a = arb->body_a, *b = arb->body_b;
  if (a->m_inv + b->m_inv > 0) return true;
  const cpVect n = arb->n, t = cpvperp(n);
  for (int i = 0; i < arb->count; ++i) {
    const cpVect r1 = arb->contacts[i].r1, r2 = arb->contacts[i].r2;
    const double kn =
        a->i_inv * cpvcross(r1, n) * cpvcross(r1, n) + b->i_inv * cpvcross(r2, n) * cpvcross(r2, n);
    const double kt =
        a->i_inv * cpvcross(r1, t) * cpvcross(r1, t) + b->i_inv * cpvcross(r2, t) * cpvcross(r2, t);
    if (!(kn > 1e-12) || !(kt > 1e-12)) return false;
  }
  return true;
}

}  // namespace

bool Dispatcher::matchOrder(const CbTypeList& o1, const CbTypeList& o2, Body* a, Body* b, Body*& x,
                            Body*& y) {
  if (a->cbTypes().hasAny(o1) && b->cbTypes().hasAny(o2)) {
    x = a;
    y = b;
    return true;
  }
  if (b->cbTypes().hasAny(o1) && a->cbTypes().hasAny(o2)) {
    x = b;
    y = a;
    return true;
  }
  return false;
}

void Dispatcher::install(World& world) {
  cpCollisionHandler* h = cpSpaceAddDefaultCollisionHandler(world.space_);
  h->beginFunc = &Dispatcher::begin;
  h->preSolveFunc = &Dispatcher::preSolve;
  h->separateFunc = &Dispatcher::separate;
  h->userData = &world;
}

// Never ignore a pair for good: the decision is made again in every step.
unsigned char Dispatcher::begin(cpArbiter*, cpSpace*, void*) { return cpTrue; }

void Dispatcher::separate(cpArbiter*, cpSpace*, void*) {}

unsigned char Dispatcher::preSolve(cpArbiter* arb, cpSpace*, void* data) {
  try {
    return decide(*static_cast<World*>(data), arb);
  } catch (const std::exception& e) {
    core::log::write(std::string("phys: a pre-listener failed: ") + e.what());
  } catch (...) {
    core::log::write("phys: a pre-listener failed");
  }
  return cpFalse;
}

bool Dispatcher::freeCollision(const cpShape* ea, const cpShape* eb) {
  const Shape *sa = Shape::fromEngine(ea), *sb = Shape::fromEngine(eb);
  if (!sa || !sb) return false;
  const Body *ba = sa->body(), *bb = sb->body();
  if (!ba || !bb || ba == bb || !ba->world_ || ba->world_ != bb->world_) return false;
  if (sa->sensorEnabled() || sb->sensorEnabled() || sa->fluidEnabled() || sb->fluidEnabled()) return false;
  if (!sa->filter().shouldCollide(sb->filter())) return false;
  if (InteractionGroup::ignores(ba->group().get(), bb->group().get())) return false;
  for (const Body* x : {ba, bb})
    for (const Constraint* c : x->constraints_)
      if (c->engine_) return false;
  for (const auto& l : ba->world_->preListeners_) {
    Body *x, *y;
    if (covers(l->kinds, InteractionType::Collision) &&
        matchOrder(l->options1, l->options2, const_cast<Body*>(ba), const_cast<Body*>(bb), x, y))
      return false;
  }
  return true;
}

unsigned char Dispatcher::decide(World& world, cpArbiter* arb) {
  Shape* sa = Shape::fromEngine(arb->a);
  Shape* sb = Shape::fromEngine(arb->b);
  Body* ba = Body::fromEngine(arb->body_a);
  Body* bb = Body::fromEngine(arb->body_b);
  if (!sa || !sb || !ba || !bb) return cpFalse;
  if (InteractionGroup::ignores(ba->group().get(), bb->group().get())) return cpFalse;
  // Joints with `ignore` keep every pair of their bodies apart (the engine
  // itself only knows two bodies per joint).
  for (const Constraint* c : ba->constraints_)
    if (c->ignore_ && c->engine_) {
      const auto& bs = c->bodies_;
      if (std::any_of(bs.begin(), bs.end(), [bb](const auto& x) { return x.get() == bb; })) return cpFalse;
    }

  InteractionType kind = InteractionType::None;
  if (sa->sensorEnabled() || sb->sensorEnabled()) {
    if (sa->filter().shouldSense(sb->filter())) kind = InteractionType::Sensor;
  } else if (sa->fluidEnabled() != sb->fluidEnabled()) {
    if (sa->filter().shouldFlow(sb->filter())) kind = InteractionType::Fluid;
  } else if (!sa->fluidEnabled()) {
    if (sa->filter().shouldCollide(sb->filter())) kind = InteractionType::Collision;
  }
  if (kind == InteractionType::None) return cpFalse;
  if (kind == InteractionType::Collision && !solvable(arb)) return cpFalse;

  World::Pair& pair = world.pairFor(ba, bb);
  const unsigned k = bits(kind);
  if (!(pair.asked & k)) {
    pair.asked |= k;
    // Copy: a handler may ask to remove listeners (that waits for the step's end, but be safe).
    for (const auto& l : world.preListeners_) {
      if (!covers(l->kinds, kind) || !l->handler) continue;
      Body *x, *y;
      if (!Dispatcher::matchOrder(l->options1, l->options2, ba, bb, x, y)) continue;
      PreCallback cb{kind, *x, *y};
      const std::optional<PreFlag> answer = l->handler(cb);
      if (!answer) continue;
      if (!accepts(*answer)) pair.ignored |= k;
      break;
    }
  }
  if (pair.ignored & k) return cpFalse;
  pair.kinds |= k;

  Arbiter record(kind, ba, bb, sa, sb, arb);
  if (kind == InteractionType::Fluid) {
    // Which of a shape's convex pieces an engine shape is.
    auto pieceOf = [](const Shape& s, const cpShape* engine) {
      return static_cast<int>(std::find(s.engine_.begin(), s.engine_.end(), engine) - s.engine_.begin());
    };
    const bool aFluid = sa->fluidEnabled();
    Shape& fluid = aFluid ? *sa : *sb;
    Shape& other = aFluid ? *sb : *sa;
    if (world.fluidModel_) {
      const FluidOverlap o = world.fluidModel_->apply(fluid, pieceOf(fluid, aFluid ? arb->a : arb->b), other,
                                                      pieceOf(other, aFluid ? arb->b : arb->a),
                                                      world.gravity(), world.space_->curr_dt);
      record.overlapArea = o.area;
      record.overlapCentroid = o.centroid;
    }
  }
  world.addArbiter(record);
  if (kind != InteractionType::Collision) return cpFalse;

  // The material rule: static friction while the surfaces (nearly) rest on
  // each other at the contact, dynamic friction once they slide.
  const Material &ma = sa->material(), &mb = sb->material();
  double slip = 0;
  if (arb->count > 0) {
    const cpVect p = cpvadd(arb->body_a->p, arb->contacts[0].r1);
    const cpVect vr =
        cpvsub(cpBodyGetVelocityAtWorldPoint(arb->body_b, p), cpBodyGetVelocityAtWorldPoint(arb->body_a, p));
    slip = std::fabs(cpvcross(vr, arb->n));
  }
  const double mu = slip < World::kSlipSpeed ? World::combineFriction(ma.staticFriction, mb.staticFriction)
                                             : World::combineFriction(ma.dynamicFriction, mb.dynamicFriction);
  cpArbiterSetFriction(arb, mu);
  cpArbiterSetRestitution(arb, World::combineElasticity(ma.elasticity, mb.elasticity));
  resistRolling(arb);
  return cpTrue;
}

// Rolling friction: the normal force resists the rolling of a round shape
// with a lever of `rollingFriction` px, the two materials' levers combined
// by their geometric mean as sliding friction is (a hard ball rolls easily
// on a soft cloth, and a soft tyre on glass), so a wheel of radius r feels
// lever / r times the normal force, whatever its own inertia. It is an
// angular impulse against the relative turning of the two bodies, given
// before the solve (with the normal impulse the contact carried over from
// the last step) so that the contact's friction passes it on to the rest
// of the rolling system, and never more than stops the turning.
void Dispatcher::resistRolling(cpArbiter* arb) {
  const Shape* sa = Shape::fromEngine(arb->a);
  const Shape* sb = Shape::fromEngine(arb->b);
  if (!sa || !sb || !(sa->isCircle() || sb->isCircle())) return;
  const double lever = World::combineFriction(sa->material().rollingFriction, sb->material().rollingFriction);
  cpBody *a = arb->body_a, *b = arb->body_b;
  const double iInv = a->i_inv + b->i_inv;
  if (!(lever > 0) || !(iInv > 0)) return;
  double jn = 0;
  for (int i = 0; i < arb->count; ++i) jn += arb->contacts[i].jnAcc;
  const double limit = lever * jn;
  const double wrel = a->w - b->w;
  const double j = std::clamp(-wrel / iInv, -limit, limit);
  if (!std::isfinite(j)) return;
  a->w += j * a->i_inv;
  b->w -= j * b->i_inv;
}

}  // namespace platform::phys
