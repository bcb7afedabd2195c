/*
 * Wraps a Chipmunk body together with its shapes, mass settings and locked freedoms. Bodies that
 * are not static get their own velocity and position functions, which apply drag, gravitational
 * mass, locks and a speed limit. Setters turn away numbers that are not finite. Changes to shapes,
 * type, mass or locks go through whenUnlocked(), so inside a world they may take effect after the
 * setter has returned. They end in updateMass(), which works out mass, inertia and centre of mass
 * and writes them to the engine for a dynamic body.
 */
#include "platform/phys/Body.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <limits>

#include "platform/core/Log.h"
#include "platform/phys/Constraint.h"
#include "platform/phys/Cp.h"
#include "platform/phys/World.h"

namespace platform::phys {

namespace {

// Taken atomically, so bodies created on different threads still get different ids.
std::atomic<std::uint64_t> nextBodyId{1};

// A dynamic body without mass (no shapes yet, or only shapes of density 0)
// would stop the engine; it moves as a 1 g body with the inertia of a 10 px
// disc until its shapes give it a mass.
constexpr double kFallbackMass = 1.0;
constexpr double kFallbackGyration2 = 50.0;  // px², (10 px)² / 2

// No speed the lab makes comes near this (it is 49 km/s); a body driven past
// it by a broken setup is held at it, so positions stay finite. It is a
// guard rail, not a remedy: joints must not get anywhere near it.
constexpr double kMaxSpeed = 1e7;

// Returns void so that a void setter can log and leave in one return statement.
void refuse(const char* what) { core::log::write(std::string("phys: refused ") + what); }

}  // namespace

// The engine's per-body integration, replaced so that world drag is separate
// for moving and turning, gravity pulls with the gravitational mass, locked
// freedoms stay locked and no non-finite number reaches the engine.
struct BodyEngine {
  // Called by the engine for each velocity update. Drag is an exponential decay, so splitting a
  // time span into smaller steps gives the same total loss: drag 1 over 0.1 s leaves about 0.905
  // of the speed.
  static void velocity(cpBody* cb, cpVect gravity, cpFloat, cpFloat dt) {
    Body* b = Body::fromEngine(cb);
    if (cpBodyGetType(cb) != CP_BODY_TYPE_DYNAMIC || !b) return;
    const World* w = b->world_;
    // exp(0) is 1: most worlds have no drag, and every body pays for the call.
    const double lin = w && w->linearDrag() != 0 ? std::exp(-w->linearDrag() * dt) : 1.0;
    const double ang = w && w->angularDrag() != 0 ? std::exp(-w->angularDrag() * dt) : 1.0;
    if (b->allowMovement_) {
      // Gravity arrives as an acceleration, so it is scaled by gravitational over inertial mass: 4
      // g against 2 g falls twice as fast, and 0 g does not fall at all.
      const double gScale = b->gravMass_ ? *b->gravMass_ / cb->m : 1.0;
      cb->v = cpvadd(cpvmult(cb->v, lin),
                     cpvmult(cpvadd(cpvmult(gravity, gScale), cpvmult(cb->f, cb->m_inv)), dt));
    } else {
      cb->v = cpvzero;
    }
    if (b->allowRotation_)
      cb->w = cb->w * ang + cb->t * cb->i_inv * dt;
    else
      cb->w = 0;
    // Forces and torques last for one update; a lasting push has to be applied again before each
    // step.
    cb->f = cpvzero;
    cb->t = 0;
    clampMotion(cb);
  }

  static void position(cpBody* cb, cpFloat dt) {
    // Clamped again because the solver's joint and contact impulses change the velocity after
    // velocity() has run.
    clampMotion(cb);
    cpBodyUpdatePosition(cb, dt);
  }

  static void clampMotion(cpBody* cb) {
    // Non-finite values go first: a comparison with NaN is false, so NaN would pass the speed
    // limit below.
    if (!std::isfinite(cb->v.x) || !std::isfinite(cb->v.y)) cb->v = cpvzero;
    if (!std::isfinite(cb->w)) cb->w = 0;
    if (!std::isfinite(cb->v_bias.x) || !std::isfinite(cb->v_bias.y)) cb->v_bias = cpvzero;
    if (!std::isfinite(cb->w_bias)) cb->w_bias = 0;
    const double s = cpvlength(cb->v);
    // Scaling keeps the direction: (3e7, 4e7) has length 5e7 and becomes (6e6, 8e6).
    if (s > kMaxSpeed) cb->v = cpvmult(cb->v, kMaxSpeed / s);
    cb->w = std::clamp(cb->w, -kMaxSpeed, kMaxSpeed);
  }
};

Body::Body(BodyType type, cpBody* engine) : type_(type), engine_(engine), id_(nextBodyId++) {
  // The way back from engine callbacks to this object, read by fromEngine().
  cpBodySetUserData(engine_, this);
  if (type != BodyType::Static) {
    cpBodySetVelocityUpdateFunc(engine_, &BodyEngine::velocity);
    cpBodySetPositionUpdateFunc(engine_, &BodyEngine::position);
  }
}

std::shared_ptr<Body> Body::create(BodyType type, Vec2 position) {
  cpBody* e = type == BodyType::Dynamic     ? cpBodyNew(kFallbackMass, kFallbackMass * kFallbackGyration2)
              : type == BodyType::Kinematic ? cpBodyNewKinematic()
                                            : cpBodyNewStatic();
  std::shared_ptr<Body> b(new Body(type, e));
  b->setPosition(position);
  // Gives a dynamic body its fallback mass and inertia while it has no shapes yet.
  b->updateMass();
  return b;
}

Body::~Body() {
  // Shapes are shared and may outlive the body, so they let go of the engine body before it is
  // freed and lose their back pointer.
  for (auto& s : shapes_) {
    s->detachEngine();
    s->body_ = nullptr;
  }
  if (ownsEngine_) cpBodyFree(engine_);
}

void Body::clampSpeed() {
  if (type_ != BodyType::Static) BodyEngine::clampMotion(engine_);
}

bool Body::inFreeFlight() const {
  if (touching_) return false;
  // A constraint counts only while it is active and has an engine part.
  for (const Constraint* c : constraints_)
    if (c->engine_ && c->active) return false;
  return true;
}

Body* Body::fromEngine(const cpBody* b) { return static_cast<Body*>(cpBodyGetUserData(b)); }

// Without a world f runs at once; otherwise the world decides when. Callers that may be deferred
// therefore capture shared_from_this(), which needs a body owned by a shared_ptr.
void Body::whenUnlocked(std::function<void()> f) {
  if (world_)
    world_->whenUnlocked(std::move(f));
  else
    f();
}

void Body::setType(BodyType t) {
  if (!ownsEngine_) return;  // the world's static body stays static
  whenUnlocked([self = shared_from_this(), t] {
    if (self->type_ == t) return;
    const cpBodyType ct = t == BodyType::Dynamic     ? CP_BODY_TYPE_DYNAMIC
                          : t == BodyType::Kinematic ? CP_BODY_TYPE_KINEMATIC
                                                     : CP_BODY_TYPE_STATIC;
    self->type_ = t;
    cp::sanitize(self->engine_);
    cpBodySetType(self->engine_, ct);
    if (t == BodyType::Static) {
      cpBodySetVelocityUpdateFunc(self->engine_, cpBodyUpdateVelocity);
    } else {
      cpBodySetVelocityUpdateFunc(self->engine_, &BodyEngine::velocity);
      cpBodySetPositionUpdateFunc(self->engine_, &BodyEngine::position);
    }
    // Needed after cpBodySetType(), which resets the engine's mass figures; without it a body
    // turned dynamic would lack its fixed mass, inertia scale and locks.
    self->updateMass();
  });
}

Vec2 Body::position() const { return cp::v(cpBodyGetPosition(engine_)); }

void Body::setPosition(Vec2 p) {
  if (!cp::sane(p)) return refuse("a position that is not finite");
  changePose([this, p] { cpBodySetPosition(engine_, cp::v(p)); });
}

// Common path for moving or turning a body: makes the change, then brings the collision shapes up
// to date. In a world between steps the space reindexes them; without a world each engine shape is
// updated by hand, so that shape queries see the new pose.
void Body::changePose(std::function<void()> set) {
  auto apply = [this, set] {
    cp::sanitize(engine_);
    set();
    if (world_ && !world_->stepping()) cpSpaceReindexShapesForBody(world_->space_, engine_);
    if (!world_)
      for (auto& s : shapes_)
        for (cpShape* e : s->engine_) cpShapeUpdate(e, engine_->transform);
  };
  // A static body's shapes sit in the engine's static index, which may only change between steps.
  if (isStatic() && world_ && world_->stepping())
    whenUnlocked([self = shared_from_this(), apply] { apply(); });
  else
    apply();
}

double Body::rotation() const { return cpBodyGetAngle(engine_); }

void Body::setRotation(double radians) {
  if (!std::isfinite(radians)) return refuse("a rotation that is not finite");
  changePose([this, radians] {
    const cpVect origin = cpBodyGetPosition(engine_);
    cpBodySetAngle(engine_, radians);
    cpBodySetPosition(engine_, origin);  // turn about the origin, not the centre of mass
  });
}

Vec2 Body::velocity() const { return cp::v(cpBodyGetVelocity(engine_)); }

void Body::setVelocity(Vec2 v) {
  if (!cp::sane(v)) return refuse("a velocity that is not finite");
  if (isStatic()) return;
  cp::sanitize(engine_);
  cpBodySetVelocity(engine_, cp::v(v));
}

double Body::angularVel() const { return cpBodyGetAngularVelocity(engine_); }

void Body::setAngularVel(double w) {
  if (!cp::sane(w)) return refuse("an angular velocity that is not finite");
  if (isStatic()) return;
  cp::sanitize(engine_);
  cpBodySetAngularVelocity(engine_, w);
}

void Body::setAllowMovement(bool on) {
  whenUnlocked([self = shared_from_this(), on] {
    self->allowMovement_ = on;
    cp::sanitize(self->engine_);
    if (!on && !self->isStatic()) cpBodySetVelocity(self->engine_, cpvzero);
    // Sets the engine's inverse mass to 0 when movement is locked and restores it when it is
    // allowed again.
    self->updateMass();
  });
}

bool Body::setInertiaScale(double scale) {
  // Written as !(scale > 0) in the same test as isfinite, so zero, negative and NaN scales are all
  // turned down.
  if (!std::isfinite(scale) || !(scale > 0)) return false;
  whenUnlocked([self = shared_from_this(), scale] {
    self->inertiaScale_ = scale;
    self->updateMass();
  });
  return true;
}

void Body::setAllowRotation(bool on) {
  whenUnlocked([self = shared_from_this(), on] {
    self->allowRotation_ = on;
    cp::sanitize(self->engine_);
    if (!on && !self->isStatic()) cpBodySetAngularVelocity(self->engine_, 0);
    self->updateMass();
  });
}

// The result of the last updateMass(): a fixed or fallback mass when one is in use, not always the
// sum of the shapes.
double Body::mass() const { return shapeMass_; }

bool Body::setMass(double grams) {
  if (!std::isfinite(grams) || grams <= 0 || grams > cp::kMaxMagnitude) {
    refuse("a mass that is not finite and positive");
    return false;
  }
  // Stored at once, but mass() shows it only after the updateMass() below has run.
  fixedMass_ = grams;
  whenUnlocked([self = shared_from_this()] { self->updateMass(); });
  return true;
}

void Body::clearFixedMass() {
  fixedMass_.reset();
  whenUnlocked([self = shared_from_this()] { self->updateMass(); });
}

bool Body::setGravMass(double grams) {
  if (!std::isfinite(grams) || grams < 0 || grams > cp::kMaxMagnitude) {
    refuse("a gravitational mass that is not finite and ≥ 0");
    return false;
  }
  // Needs no updateMass(), because velocity() reads it at each update.
  gravMass_ = grams;
  return true;
}

double Body::inertia() const {
  return allowRotation_ ? shapeInertia_ : std::numeric_limits<double>::infinity();
}

Vec2 Body::localCOM() const { return shapeCOM_; }

// Adds the shapes one at a time, keeping the running mass m, centre c and inertia i about c.
// Shapes without a positive mass are skipped. Fixed mass and fallbacks are applied afterwards, and
// only a dynamic body passes the result on to its engine body.
void Body::updateMass() {
  double m = 0, i = 0;
  Vec2 c;
  for (const auto& s : shapes_) {
    const double ms = s->mass();
    if (!(ms > 0)) continue;
    const Vec2 cs = s->localCentroid();
    const double total = m + ms;
    // Parallel axis term for joining two masses: 1 g at x = 0 and 3 g at x = 4 add 16 * 1 * 3 / 4
    // = 12, and the centre moves to x = 3.
    i += s->inertia() + (cs - c).dot(cs - c) * m * ms / total;
    c = c + (cs - c) * (ms / total);
    m = total;
  }
  i *= inertiaScale_;
  if (fixedMass_) {
    // A fixed mass keeps the shapes' mass distribution: shapes of 4 g with inertia 100, fixed at 8
    // g, get inertia 200. With no shape mass the 10 px disc stands in.
    i = m > 0 ? i * (*fixedMass_ / m) : *fixedMass_ * kFallbackGyration2;
    m = *fixedMass_;
  }
  if (!(m > 0) || !std::isfinite(m)) {
    m = kFallbackMass;
    i = kFallbackMass * kFallbackGyration2;
  }
  if (!(i > 0) || !std::isfinite(i)) i = m * kFallbackGyration2;
  shapeMass_ = m;
  shapeInertia_ = i;
  shapeCOM_ = c;
  if (!isDynamic()) return;
  cp::sanitize(engine_);
  // The engine tracks the centre of mass, so the origin is saved before that centre changes and
  // set again after it; otherwise the body would be displaced.
  const cpVect origin = cpBodyGetPosition(engine_);
  // Also sets the inverse mass, so the zeroing for locked movement has to come after this call.
  cpBodySetMass(engine_, m);
  cpBodySetMoment(engine_, allowRotation_ ? i : INFINITY);
  cpBodySetCenterOfGravity(engine_, cp::v(c));
  cpBodySetPosition(engine_, origin);
  if (!allowMovement_) engine_->m_inv = 0;  // moves under nothing, yet stays a dynamic body of its mass
}

// Makes the centre of mass the local origin without moving the shapes in the world. With the
// centre at (5, 0) and an unrotated body at (100, 0), the shapes shift by -5 and the body moves to
// (105, 0).
void Body::align() {
  whenUnlocked([self = shared_from_this()] {
    const Vec2 c = self->shapeCOM_;
    if (c.length() < 1e-12) return;
    // Must be worked out before the shapes shift and updateMass() changes the centre.
    const Vec2 newOrigin = self->localPointToWorld(c);
    for (auto& s : self->shapes_) s->translate(-c);
    self->updateMass();
    self->setPosition(newOrigin);
  });
}

bool Body::addShape(std::shared_ptr<Shape> s) {
  if (!s || s->body_) return false;
  // Claimed at once, so no other body can take the shape while the engine work waits.
  s->body_ = this;
  shapes_.push_back(s);
  whenUnlocked([self = shared_from_this(), s] {
    // The shape may have been removed again before this runs.
    if (s->body_ != self.get()) return;
    s->attachEngine();
    self->updateMass();
  });
  return true;
}

std::size_t Body::addShapes(std::vector<std::shared_ptr<Shape>> shapes) {
  std::erase_if(shapes, [](const std::shared_ptr<Shape>& s) { return !s || s->body_; });
  for (auto& s : shapes) {
    s->body_ = this;
    shapes_.push_back(s);
  }
  // Counted here because the lambda below moves the vector away.
  const std::size_t added = shapes.size();
  // The mass is summed once for all of them: per shape it grew with the
  // square of their count (thousands for a free-hand outline).
  whenUnlocked([self = shared_from_this(), shapes = std::move(shapes)] {
    for (auto& s : shapes)
      if (s->body_ == self.get()) s->attachEngine();
    self->updateMass();
  });
  return added;
}

bool Body::removeShape(const std::shared_ptr<Shape>& s) {
  auto it = std::find(shapes_.begin(), shapes_.end(), s);
  if (it == shapes_.end()) return false;
  shapes_.erase(it);
  s->body_ = nullptr;
  whenUnlocked([self = shared_from_this(), s] {
    // Detaches only a shape that still has no body when this runs.
    if (!s->body_) s->detachEngine();
    self->updateMass();
  });
  return true;
}

void Body::clearShapes() {
  // A copy, because removeShape() erases from shapes_ during the loop.
  auto copy = shapes_;
  for (auto& s : copy) removeShape(s);
}

void Body::applyImpulse(Vec2 impulse, Vec2 worldPoint) {
  if (!cp::sane(impulse) || !cp::sane(worldPoint)) return refuse("an impulse that is not finite");
  if (!isDynamic()) return;
  cp::sanitize(engine_);
  cpBodyApplyImpulseAtWorldPoint(engine_, cp::v(impulse), cp::v(worldPoint));
}

void Body::applyAngularImpulse(double impulse) {
  if (!cp::sane(impulse)) return refuse("an angular impulse that is not finite");
  if (!isDynamic()) return;
  // With inertia 50 an impulse of 10 adds 0.2 rad/s. Locked rotation has infinite inertia, so the
  // inverse is 0 and nothing changes.
  engine_->w += impulse * engine_->i_inv;
}

void Body::applyForce(Vec2 force, Vec2 worldPoint) {
  if (!cp::sane(force) || !cp::sane(worldPoint)) return refuse("a force that is not finite");
  if (!isDynamic()) return;
  cp::sanitize(engine_);
  cpBodyApplyForceAtWorldPoint(engine_, cp::v(force), cp::v(worldPoint));
}

void Body::applyTorque(double torque) {
  if (!cp::sane(torque)) return refuse("a torque that is not finite");
  if (!isDynamic()) return;
  // Adds up with other torques until the next velocity update uses and clears them.
  engine_->t += torque;
}

Vec2 Body::localPointToWorld(Vec2 p) const { return cp::v(cpBodyLocalToWorld(engine_, cp::v(p))); }
Vec2 Body::worldPointToLocal(Vec2 p) const { return cp::v(cpBodyWorldToLocal(engine_, cp::v(p))); }

Vec2 Body::velocityAtWorldPoint(Vec2 p) const {
  return cp::v(cpBodyGetVelocityAtWorldPoint(engine_, cp::v(p)));
}

bool Body::contains(Vec2 worldPoint) const {
  return std::any_of(shapes_.begin(), shapes_.end(), [&](const auto& s) { return s->contains(worldPoint); });
}

Body::Bounds Body::bounds() const {
  const Vec2 o = position();
  // A body without shapes gives a box of no size at its origin.
  if (shapes_.empty()) return {o.x, o.y, o.x, o.y};
  // Starts inside out, so the first point grown into it sets all four sides.
  Bounds b{INFINITY, INFINITY, -INFINITY, -INFINITY};
  auto grow = [&](Vec2 p, double r) {
    b.minX = std::min(b.minX, p.x - r);
    b.minY = std::min(b.minY, p.y - r);
    b.maxX = std::max(b.maxX, p.x + r);
    b.maxY = std::max(b.maxY, p.y + r);
  };
  for (const auto& s : shapes_) {
    if (s->isCircle())
      grow(localPointToWorld(s->offset()), s->radius());
    else
      for (const auto& piece : s->worldPieces())
        for (Vec2 p : piece) grow(p, 0);
  }
  return b;
}

std::vector<Arbiter> Body::arbiters() const {
  std::vector<Arbiter> out;
  if (!world_) return out;
  world_->indexArbiters();
  // A stamp that differs means the index list was not filled for the world's current arbiters, so
  // its numbers must not be used.
  if (arbiterStamp_ != world_->arbiterStamp_) return out;
  for (std::uint32_t i : arbiterIndex_) out.push_back(world_->arbiters_[i]);
  return out;
}

}  // namespace platform::phys
