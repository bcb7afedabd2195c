#include "platform/phys/World.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <unordered_set>

#include "platform/core/Log.h"
#include "platform/phys/ContactSolver.h"
#include "platform/phys/Cp.h"
#include "platform/phys/Dispatcher.h"
#include "platform/phys/FastBodies.h"
#include "platform/phys/FluidForces.h"
#include "platform/phys/RowBlock.h"

namespace platform::phys {

namespace {

void logError(const std::string& what) { core::log::write("phys: " + what); }

template <class F>
void guarded(const char* what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    logError(std::string(what) + " failed: " + e.what());
  } catch (...) {
    logError(std::string(what) + " failed");
  }
}

template <class L>
void insertByPrecedence(std::vector<std::shared_ptr<L>>& list, const std::shared_ptr<L>& l) {
  auto it = std::upper_bound(list.begin(), list.end(), l,
                             [](const auto& x, const auto& y) { return x->precedence > y->precedence; });
  list.insert(it, l);
}

}  // namespace

bool World::engineVersionOk() {
  static const bool ok = [] {
    const bool same = std::strcmp(cpVersionString, "7.0.3") == 0;
    if (!same) logError(std::string("the physics engine is version ") + cpVersionString + ", not 7.0.3");
    return same;
  }();
  return ok;
}

World::World(Vec2 gravity) {
  engineVersionOk();
  space_ = cpSpaceNew();
  cpSpaceSetUserData(space_, this);
  // Bodies never fall asleep during an experiment.
  cpSpaceSetSleepTimeThreshold(space_, INFINITY);
  cpSpaceSetIterations(space_, 40);
  static_ = std::shared_ptr<Body>(new Body(BodyType::Static, cpSpaceGetStaticBody(space_)));
  static_->ownsEngine_ = false;
  static_->world_ = this;
  Dispatcher::install(*this);
  setGravity(gravity);
  fluidModel_ = std::make_shared<FluidForces>();
  substeps_ = &FastBodies::substeps;
}

World::~World() {
  for (auto& c : constraints_) {
    c->detachEngine();
    c->world_ = nullptr;
  }
  for (auto& b : bodies_) {
    for (auto& s : b->shapes_)
      for (cpShape* e : s->engine_) cpSpaceRemoveShape(space_, e);
    cpSpaceRemoveBody(space_, b->engine_);
    b->world_ = nullptr;
  }
  static_->world_ = nullptr;
  cpSpaceFree(space_);
}

Vec2 World::gravity() const { return cp::v(cpSpaceGetGravity(space_)); }

void World::setGravity(Vec2 g) {
  if (!cp::sane(g)) return logError("refused a gravity that is not finite");
  cpSpaceSetGravity(space_, cp::v(g));
}

void World::setLinearDrag(double d) {
  if (std::isfinite(d) && d >= 0) linearDrag_ = d;
}

void World::setAngularDrag(double d) {
  if (std::isfinite(d) && d >= 0) angularDrag_ = d;
}

double World::combineFriction(double a, double b) { return std::sqrt(std::max(0.0, a) * std::max(0.0, b)); }
double World::combineElasticity(double a, double b) { return std::max(a, b); }

void World::whenUnlocked(std::function<void()> f) {
  if (stepping_)
    deferred_.push_back(std::move(f));
  else
    f();
}

void World::runDeferred() {
  // Changes may ask for further changes; run them all, oldest first.
  for (size_t i = 0; i < deferred_.size(); ++i) {
    auto f = std::move(deferred_[i]);
    guarded("a change after the step", f);
  }
  deferred_.clear();
}

bool World::addBody(const std::shared_ptr<Body>& b) {
  if (!b || b->world_ || b == static_) return false;
  b->world_ = this;
  bodies_.push_back(b);
  whenUnlocked([this, b] {
    if (b->world_ != this) return;
    cpSpaceAddBody(space_, b->engine_);
    std::vector<cpShape*> shapes;
    for (auto& s : b->shapes_) shapes.insert(shapes.end(), s->engine_.begin(), s->engine_.end());
    // The engine's bounding-box tree grows a chain, and every insert and
    // query along it walks the chain, when thousands of neighbouring pieces
    // (a long outline's) come in order: add them in bit-reversed order.
    std::size_t span = 1;
    while (span < shapes.size()) span <<= 1;
    for (std::size_t i = 0; i < span; ++i) {
      std::size_t r = 0;
      for (std::size_t bit = 1, from = span >> 1; bit < span; bit <<= 1, from >>= 1)
        if (i & bit) r |= from;
      if (r < shapes.size()) cpSpaceAddShape(space_, shapes[r]);
    }
    refreshConstraints(b.get());
  });
  return true;
}

bool World::removeBody(const std::shared_ptr<Body>& b) {
  if (!b || b->world_ != this || b == static_) return false;
  if (delivering_ || stepping_) {
    if (std::find(pendingRemovals_.begin(), pendingRemovals_.end(), b) == pendingRemovals_.end())
      pendingRemovals_.push_back(b);
    return true;
  }
  applyRemoval(b);
  return true;
}

bool World::removeBodyWithJoints(const std::shared_ptr<Body>& b,
                                 std::function<void(const std::shared_ptr<Constraint>&)> onJoint) {
  if (!b || b->world_ != this || b == static_) return false;
  if (stepping_) {
    deferred_.push_back([this, b, onJoint = std::move(onJoint)] { removeBodyWithJoints(b, onJoint); });
    return true;
  }
  // The world's list, not the body's: the body also lists joints already out
  // of the world. A further pass takes any joint that `onJoint` put on the body.
  auto holds = [&b](const std::shared_ptr<Constraint>& c) {
    return std::find(c->bodies_.begin(), c->bodies_.end(), b) != c->bodies_.end();
  };
  for (;;) {
    std::vector<std::shared_ptr<Constraint>> held;
    for (const auto& c : constraints_)
      if (holds(c)) held.push_back(c);
    if (held.empty()) break;
    for (const auto& c : held)
      if (removeConstraint(c) && onJoint) guarded("a joint leaving with its body", [&] { onJoint(c); });
  }
  return removeBody(b);
}

void World::applyRemoval(const std::shared_ptr<Body>& b) {
  auto it = std::find(bodies_.begin(), bodies_.end(), b);
  if (it == bodies_.end()) return;
  bodies_.erase(it);
  // Joints on the body stay in the world's list, but stop acting until the body is back.
  for (Constraint* c : b->constraints_) c->detachEngine();
  for (auto& s : b->shapes_)
    for (cpShape* e : s->engine_)
      if (cpShapeGetSpace(e)) cpSpaceRemoveShape(space_, e);
  if (cpBodyGetSpace(b->engine_)) cpSpaceRemoveBody(space_, b->engine_);
  b->world_ = nullptr;
  forgetPairsOf(b.get());
}

bool World::addConstraint(const std::shared_ptr<Constraint>& c) {
  if (!c || c->world_) return false;
  c->world_ = this;
  constraints_.push_back(c);
  whenUnlocked([this, c] {
    if (c->world_ == this && c->canLive()) c->attachEngine();
  });
  return true;
}

bool World::removeConstraint(const std::shared_ptr<Constraint>& c) {
  if (!c || c->world_ != this) return false;
  auto it = std::find(constraints_.begin(), constraints_.end(), c);
  if (it != constraints_.end()) constraints_.erase(it);
  c->world_ = nullptr;
  whenUnlocked([c] {
    if (!c->world_) c->detachEngine();
  });
  return true;
}

void World::refreshConstraints(const Body* b) {
  for (Constraint* c : b->constraints_)
    if (c->world_ == this && c->canLive()) c->attachEngine();
}

bool World::addListener(const std::shared_ptr<InteractionListener>& l) {
  if (!l || std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) return false;
  insertByPrecedence(listeners_, l);
  return true;
}

bool World::removeListener(const std::shared_ptr<InteractionListener>& l) {
  auto it = std::find(listeners_.begin(), listeners_.end(), l);
  if (it == listeners_.end()) return false;
  listeners_.erase(it);
  return true;
}

bool World::addListener(const std::shared_ptr<PreListener>& l) {
  if (!l || std::find(preListeners_.begin(), preListeners_.end(), l) != preListeners_.end()) return false;
  whenUnlocked([this, l] { insertByPrecedence(preListeners_, l); });
  return true;
}

bool World::removeListener(const std::shared_ptr<PreListener>& l) {
  auto it = std::find(preListeners_.begin(), preListeners_.end(), l);
  if (it == preListeners_.end()) return false;
  whenUnlocked([this, l] {
    auto i = std::find(preListeners_.begin(), preListeners_.end(), l);
    if (i != preListeners_.end()) preListeners_.erase(i);
  });
  return true;
}

bool World::addListener(const std::shared_ptr<ConstraintListener>& l) {
  if (!l || std::find(breakListeners_.begin(), breakListeners_.end(), l) != breakListeners_.end())
    return false;
  insertByPrecedence(breakListeners_, l);
  return true;
}

bool World::removeListener(const std::shared_ptr<ConstraintListener>& l) {
  auto it = std::find(breakListeners_.begin(), breakListeners_.end(), l);
  if (it == breakListeners_.end()) return false;
  breakListeners_.erase(it);
  return true;
}

std::uint64_t World::pairKey(const Body* a, const Body* b) {
  std::uint64_t x = a->id(), y = b->id();
  if (x > y) std::swap(x, y);
  return (x << 32) ^ y;
}

World::Pair& World::pairFor(Body* a, Body* b) {
  const std::uint64_t key = pairKey(a, b);
  auto [slot, fresh] = pairIndex_.tryEmplace(key, static_cast<std::uint32_t>(pairs_.size()));
  if (fresh) pairs_.push_back(Pair{a, b});
  return pairs_[slot];
}

void World::forgetPairsOf(const Body* b) {
  for (auto* list : {&pairs_, &previousPairs_})
    for (Pair& p : *list)
      if (p.a == b || p.b == b) p = Pair{};
  for (auto [list, index] : {std::pair{&pairs_, &pairIndex_}, std::pair{&previousPairs_, &previousIndex_}}) {
    index->clear();
    for (std::uint32_t i = 0; i < list->size(); ++i)
      if ((*list)[i].a) index->tryEmplace(pairKey((*list)[i].a, (*list)[i].b), i);
  }
  std::erase_if(arbiters_, [b](const Arbiter& a) { return a.body1() == b || a.body2() == b; });
  ++arbiterStamp_;  // the per-body indices no longer fit the list
}

void World::addArbiter(const Arbiter& a) { arbiters_.push_back(a); }

// Each body's share of the arbiter list, made when first asked for after a
// step: most steps nobody asks, and one pass over the list is cheaper than
// touching every body while the engine collides.
void World::indexArbiters() const {
  if (indexedStamp_ == arbiterStamp_) return;
  indexedStamp_ = arbiterStamp_;
  for (std::uint32_t i = 0; i < arbiters_.size(); ++i)
    for (Body* x : {arbiters_[i].body1(), arbiters_[i].body2()}) {
      if (x->arbiterStamp_ != arbiterStamp_) {
        x->arbiterStamp_ = arbiterStamp_;
        x->arbiterIndex_.clear();
      }
      x->arbiterIndex_.push_back(i);
    }
}

void World::step(double dt, int velocityIterations, int positionIterations) {
  if (stepping_ || delivering_) return logError("refused a step from inside a step or a listener");
  if (!(std::isfinite(dt) && dt > 0 && dt <= 1)) return logError("refused a step that is not in (0, 1] s");
  cpSpaceSetIterations(space_, std::max(1, velocityIterations));

  // Phase 1: per-step hooks of the joints (user constraints validate here; a
  // failure there is the caller's to handle, before anything has moved).
  for (auto& c : std::vector<std::shared_ptr<Constraint>>(constraints_))
    if (c->world_ == this && c->engine_ && c->active) c->beginStep(dt);
  ++stepCount_;

  std::swap(pairs_, previousPairs_);
  std::swap(pairIndex_, previousIndex_);
  pairs_.clear();
  pairIndex_.clear();

  int substeps = 1;
  if (substeps_) guarded("the sub-step policy", [&] { substeps = std::clamp(substeps_(*this, dt), 1, 64); });
  lastSubsteps_ = substeps;
  const double h = dt / substeps;
  for (int k = 0; k < substeps; ++k) {
    arbiters_.clear();
    ++arbiterStamp_;
    for (Pair& p : pairs_) p.asked = p.ignored = 0;
    // Phase 2: integrate, collide and solve (the engine's step).
    stepping_ = true;
    blocks_ = RowBlock::form(constraints_, h, stiffened_);
    ContactSolver::step(space_, h);
    for (auto& b : bodies_) b->clampSpeed();  // the solve's impulses came after the velocity update's hold
    // Phase 3: the stiff joints' position pass.
    for (int it = 0; it < positionIterations; ++it) {
      double worst = 0;
      for (auto& c : constraints_)
        if (c->engine_ && c->active && c->positionPass()) worst = std::max(worst, c->solvePosition());
      for (auto& b : blocks_) worst = std::max(worst, b->solvePosition());
      if (worst < 1e-3) break;  // px: well below what the eye sees
    }
    RowBlock::release(blocks_, stiffened_);
    stepping_ = false;
    markTouching();
    addExactGravity(h);
    checkBreaks(h);
    runDeferred();
  }

  // Phase 4: changes asked for during the step, then the listeners.
  for (auto& b : std::vector<std::shared_ptr<Body>>(pendingRemovals_)) applyRemoval(b);
  pendingRemovals_.clear();
  deliver();
}

void World::markTouching() {
  for (auto& b : bodies_) b->touching_ = false;
  for (const Arbiter& a : arbiters_)
    if (!a.isSensor()) a.body1()->touching_ = a.body2()->touching_ = true;
}

// Gravity enters the positions of bodies in free flight exactly: with the
// engine's x += h·v they would trail the closed form by ½·g·h² a step, and a
// thrown ball would land short. Decided after the step, when its contacts are
// known: bodies resting on others, in a fluid or held by joints keep the plain
// update, so nothing at rest needs a speed to stay put and joints keep their
// symplectic stepping.
void World::addExactGravity(double h) {
  const cpVect g = cpSpaceGetGravity(space_);
  for (auto& b : bodies_) {
    cpBody* e = b->engine_;
    if (!b->isDynamic() || !b->allowMovement_ || !b->inFreeFlight()) continue;
    const double scale = b->gravMass_ ? *b->gravMass_ / e->m : 1.0;
    const cpVect p = cpvadd(e->p, cpvmult(g, 0.5 * h * h * scale));
    if (!cp::sane(cp::v(p))) continue;
    cp::sanitize(e);
    e->p = p;
    cpBodySetAngle(e, e->a);  // rebuilds the transform around the moved centre
  }
}

// A joint set to break does so when it needed more than maxForce in this
// (sub-)step; it then stops acting at once and is heard of after the step.
void World::checkBreaks(double h) {
  for (auto& c : constraints_) {
    if (!c->breakUnderForce || !c->engine_ || !c->active || c->broken_) continue;
    if (!(c->impulse() > std::max(0.0, c->maxForce) * h)) continue;
    c->broken_ = true;
    c->active = false;
    broken_.push_back(c);
  }
}

void World::deliver() {
  delivering_ = true;
  const auto listeners = listeners_;
  auto stillThere = [this](const std::shared_ptr<InteractionListener>& l) {
    return std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end();
  };
  for (const auto& l : listeners) {
    const unsigned mask = bits(l->kinds);
    auto fire = [&](const Pair& p, unsigned kinds) {
      if (!p.a || !stillThere(l) || !l->handler) return;
      Body *x, *y;
      if (!Dispatcher::matchOrder(l->options1, l->options2, p.a, p.b, x, y)) return;
      InteractionCallback cb{l->event, static_cast<InteractionType>(kinds & mask), *x, *y, this};
      guarded("an interaction listener", [&] { l->handler(cb); });
    };
    if (l->event == CbEvent::End) {
      for (size_t i = 0; i < previousPairs_.size(); ++i) {
        const Pair& p = previousPairs_[i];
        if (!p.a || !(p.kinds & mask)) continue;
        const auto now = pairIndex_.find(pairKey(p.a, p.b));
        if (!now || !(pairs_[*now].kinds & mask)) fire(p, p.kinds);
      }
      continue;
    }
    for (size_t i = 0; i < pairs_.size(); ++i) {
      const Pair& p = pairs_[i];
      if (!p.a || !(p.kinds & mask)) continue;
      if (l->event == CbEvent::Begin) {
        const auto before = previousIndex_.find(pairKey(p.a, p.b));
        if (before && (previousPairs_[*before].kinds & mask)) continue;
      }
      fire(p, p.kinds);
    }
  }
  // Joints that broke in this step, in the order they broke.
  const auto broken = std::move(broken_);
  broken_.clear();
  for (const auto& c : broken) {
    if (c->removeOnBreak) removeConstraint(c);
    c->broken_ = false;
  }
  const auto breakListeners = breakListeners_;
  for (const auto& c : broken)
    for (const auto& l : breakListeners) {
      if (!l->handler || !c->cbTypes().hasAny(l->options)) continue;
      if (std::find(breakListeners_.begin(), breakListeners_.end(), l) == breakListeners_.end()) continue;
      ConstraintCallback cb{*c, this};
      guarded("a break listener", [&] { l->handler(cb); });
    }
  delivering_ = false;
  for (auto& b : std::vector<std::shared_ptr<Body>>(pendingRemovals_)) applyRemoval(b);
  pendingRemovals_.clear();
}

std::vector<Arbiter> InteractionCallback::arbiters() const {
  std::vector<Arbiter> out;
  if (event == CbEvent::End) return out;
  for (const Arbiter& a : body1.arbiters())
    if (a.other(&body1) == &body2) out.push_back(a);
  return out;
}

// ------------------------------------------------------------------ queries

namespace {

std::vector<std::shared_ptr<Body>> inWorldOrder(const std::vector<std::shared_ptr<Body>>& bodies,
                                                const std::unordered_set<const Body*>& hit) {
  std::vector<std::shared_ptr<Body>> out;
  for (const auto& b : bodies)
    if (hit.count(b.get())) out.push_back(b);
  return out;
}

}  // namespace

std::vector<std::shared_ptr<Body>> World::bodiesUnderPoint(Vec2 p) const {
  if (!cp::sane(p)) return {};
  // The engine hands each shape its nearest surface point, which lies on an
  // edge for a point inside, and passes over a point on an edge that two
  // pieces share (distance 0); so it is asked a little wider and the test is
  // made on the point itself.
  struct Query {
    Vec2 point;
    std::unordered_set<const Body*> hit;
  } query{p, {}};
  cpSpacePointQuery(
      space_, cp::v(p), 1e-6, CP_SHAPE_FILTER_ALL,
      [](cpShape* s, cpVect, cpFloat, cpVect, void* data) {
        auto* q = static_cast<Query*>(data);
        const Shape* shape = Shape::fromEngine(s);
        if (shape && shape->body() && shape->contains(q->point)) q->hit.insert(shape->body());
      },
      &query);
  return inWorldOrder(bodies_, query.hit);
}

std::vector<std::shared_ptr<Body>> World::bodiesInBox(Body::Bounds box, bool whollyInside) const {
  if (!cp::sane(box.minX) || !cp::sane(box.minY) || !cp::sane(box.maxX) || !cp::sane(box.maxY)) return {};
  if (box.minX > box.maxX) std::swap(box.minX, box.maxX);
  if (box.minY > box.maxY) std::swap(box.minY, box.maxY);
  std::unordered_set<const Body*> hit;
  if (whollyInside) {
    for (const auto& b : bodies_) {
      if (b->shapes_.empty()) continue;
      const Body::Bounds bb = b->bounds();
      if (bb.minX >= box.minX && bb.maxX <= box.maxX && bb.minY >= box.minY && bb.maxY <= box.maxY)
        hit.insert(b.get());
    }
    return inWorldOrder(bodies_, hit);
  }
  // Overlap: test each candidate shape exactly against the box as a polygon.
  cpBody* probe = cpBodyNewStatic();
  const cpVect corners[4] = {cpv(box.minX, box.minY), cpv(box.maxX, box.minY), cpv(box.maxX, box.maxY),
                             cpv(box.minX, box.maxY)};
  cpShape* boxShape = cpPolyShapeNewRaw(probe, 4, corners, 0);
  cpShapeUpdate(boxShape, cpTransformIdentity);
  struct Ctx {
    cpShape* box;
    std::unordered_set<const Body*>* hit;
  } ctx{boxShape, &hit};
  cpSpaceBBQuery(
      space_, cpBBNew(box.minX, box.minY, box.maxX, box.maxY), CP_SHAPE_FILTER_ALL,
      [](cpShape* s, void* data) {
        auto* c = static_cast<Ctx*>(data);
        const Shape* shape = Shape::fromEngine(s);
        if (!shape || !shape->body()) return;
        if (cpShapesCollide(s, c->box).count > 0) c->hit->insert(shape->body());
      },
      &ctx);
  cpShapeFree(boxShape);
  cpBodyFree(probe);
  return inWorldOrder(bodies_, hit);
}

std::optional<RayResult> World::rayCast(Vec2 origin, Vec2 direction, bool inner, double maxDistance) const {
  const double len = direction.length();
  if (!cp::sane(origin) || !cp::sane(direction) || !(len > 0) || !(maxDistance > 0) || !cp::sane(maxDistance))
    return std::nullopt;
  const Vec2 d = direction / len;
  const Vec2 end = origin + d * maxDistance;
  std::optional<RayResult> best;
  auto offer = [&](const RayResult& r) {
    if (!best || r.distance < best->distance) best = r;
  };
  struct Ctx {
    std::vector<std::pair<cpShape*, cpSegmentQueryInfo>> hits;
  } ctx;
  cpSpaceSegmentQuery(
      space_, cp::v(origin), cp::v(end), 0, CP_SHAPE_FILTER_ALL,
      [](cpShape* s, cpVect point, cpVect normal, cpFloat alpha, void* data) {
        static_cast<Ctx*>(data)->hits.push_back({s, cpSegmentQueryInfo{s, point, normal, alpha}});
      },
      &ctx);
  // Shapes that hold the origin: the ray is inside them from the start, so
  // their pieces' boundaries ahead are not entries.
  std::vector<Shape*> holders;
  cpSpacePointQuery(
      space_, cp::v(origin), 0, CP_SHAPE_FILTER_ALL,
      [](cpShape* s, cpVect, cpFloat dist, cpVect, void* data) {
        auto* list = static_cast<std::vector<Shape*>*>(data);
        Shape* shape = Shape::fromEngine(s);
        if (dist < 0 && shape && shape->body() && std::find(list->begin(), list->end(), shape) == list->end())
          list->push_back(shape);
      },
      &holders);
  for (auto& [s, info] : ctx.hits) {
    Shape* shape = Shape::fromEngine(s);
    if (!shape || !shape->body() || std::find(holders.begin(), holders.end(), shape) != holders.end())
      continue;
    offer({info.alpha * maxDistance, cp::v(info.point), cp::v(info.normal), shape, shape->body(), false});
  }
  if (inner) {
    // Where the ray leaves each holder: out of the piece it is in, and on
    // through any neighbouring piece of the same shape, until it is outside.
    constexpr double kNudge = 1e-6;  // px past a piece's edge, to see what lies beyond it
    for (Shape* shape : holders) {
      Vec2 p = origin;
      double travelled = 0;
      for (size_t guard = 0; guard <= shape->engine_.size(); ++guard) {
        cpShape* piece = nullptr;
        for (cpShape* e : shape->engine_) {
          cpPointQueryInfo pq;
          if (cpShapePointQuery(e, cp::v(p), &pq) < 0) piece = e;
        }
        if (!piece) break;
        cpSegmentQueryInfo info;
        if (!cpShapeSegmentQuery(piece, cp::v(end), cp::v(p), 0, &info)) break;
        const double dist = travelled + (1 - info.alpha) * (maxDistance - travelled);
        const Vec2 beyond = cp::v(info.point) + d * kNudge;
        bool more = false;
        for (cpShape* e : shape->engine_) {
          cpPointQueryInfo pq;
          more = more || (e != piece && cpShapePointQuery(e, cp::v(beyond), &pq) < 0);
        }
        if (!more) {
          offer({dist, cp::v(info.point), -cp::v(info.normal), shape, shape->body(), true});
          break;
        }
        p = beyond;
        travelled = dist + kNudge;
      }
    }
  }
  return best;
}

// -------------------------------------------------------------- debug draw

void World::debugDraw(DebugDrawSink& sink, const DebugDrawOptions& o) const {
  constexpr std::uint32_t kDynamic = 0xE0E0E0, kKinematic = 0x60A0FF, kStatic = 0x808080, kSensor = 0x40FF40,
                          kFluid = 0x3080FF, kJoint = 0xFFC040, kContact = 0xFF4040;
  for (const auto& b : bodies_) {
    const std::uint32_t base = b->isDynamic() ? kDynamic : b->isKinematic() ? kKinematic : kStatic;
    for (const auto& s : b->shapes_) {
      const std::uint32_t c = s->sensorEnabled() ? kSensor : s->fluidEnabled() ? kFluid : base;
      if (s->isCircle()) {
        const Vec2 centre = b->localPointToWorld(s->offset());
        if (o.bodies) sink.drawCircle(centre, s->radius(), c);
        if (o.angleIndicators)
          sink.drawSegment(centre, centre + Vec2{s->radius(), 0}.rotated(b->rotation()), c);
      } else if (o.bodies) {
        for (const auto& p : s->worldPieces()) sink.drawPolygon(p, c);
      }
      if (o.shapeDetail) sink.drawPoint(b->localPointToWorld(s->localCentroid()), c);
    }
    if (o.bodyDetail) {
      sink.drawPoint(b->position(), base);
      sink.drawPoint(b->worldCOM(), kContact);
    }
  }
  if (o.constraints)
    for (const auto& c : constraints_) {
      if (!c->engine_) continue;
      const auto seg = c->debugSegments();
      for (size_t i = 0; i + 1 < seg.size(); i += 2) sink.drawSegment(seg[i], seg[i + 1], kJoint);
    }
  for (const Arbiter& a : arbiters_) {
    if (a.isCollision() && o.collisionArbiters) {
      for (const Contact& c : a.contacts()) {
        sink.drawPoint(c.position, kContact);
        sink.drawSegment(c.position, c.position + c.normal * 10, kContact);
      }
    } else if (a.isSensor() && o.sensorArbiters) {
      sink.drawSegment(a.body1()->worldCOM(), a.body2()->worldCOM(), kSensor);
    } else if (a.isFluid() && o.fluidArbiters) {
      sink.drawPoint(a.overlapCentroid, kFluid);
    }
  }
}

}  // namespace platform::phys
