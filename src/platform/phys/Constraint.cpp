/*
 * Ties a joint to its bodies and to the engine's solver. The joint shares ownership of its bodies,
 * while each body keeps a plain pointer back, entered by the constructor or setBody and erased by
 * the destructor. attachEngine puts a ConstraintEngine for the joint into the space, whose step
 * then reaches preStep, warmStart and solveVelocity through static functions. The engine
 * constraint is given its two bodies when it is initialised, so a change of body detaches it,
 * swaps the body and attaches a new one.
 */
#include "platform/phys/Constraint.h"

#include <algorithm>
#include <exception>

#include "platform/core/Log.h"
#include "platform/phys/Body.h"
#include "platform/phys/Cp.h"
#include "platform/phys/World.h"

namespace platform::phys {

// Our joint as one of the engine's constraint classes: the engine calls the
// four solver functions, which hand over to the joint's virtuals. No
// exception may cross back into the engine.
struct ConstraintEngine {
  cpConstraint c;  // first, so the engine's pointer is ours
  Constraint* owner = nullptr;

  static Constraint* of(cpConstraint* c) { return reinterpret_cast<ConstraintEngine*>(c)->owner; }
  template <class F>
  static void guard(F&& f) {
    try {
      f();
    } catch (const std::exception& e) {
      core::log::write(std::string("phys: a joint failed in the solver: ") + e.what());
    } catch (...) {
      core::log::write("phys: a joint failed in the solver");
    }
  }
  static void preStep(cpConstraint* c, cpFloat dt) {
    Constraint* j = of(c);
    if (j->active) guard([&] { j->preStep(dt); });
  }
  static void applyCached(cpConstraint* c, cpFloat coef) {
    Constraint* j = of(c);
    if (j->active) guard([&] { j->warmStart(coef); });
  }
  static void applyImpulse(cpConstraint* c, cpFloat dt) {
    Constraint* j = of(c);
    if (j->active) guard([&] { j->solveVelocity(dt); });
  }
  static cpFloat getImpulse(cpConstraint* c) {
    // Stays 0 when impulse() throws; unlike the solver phases, this asks inactive joints too.
    double v = 0;
    guard([&] { v = of(c)->impulse(); });
    return v;
  }
  static const cpConstraintClass klass;
};

const cpConstraintClass ConstraintEngine::klass = {&ConstraintEngine::preStep, &ConstraintEngine::applyCached,
                                                   &ConstraintEngine::applyImpulse,
                                                   &ConstraintEngine::getImpulse};

Constraint::Constraint(std::vector<std::shared_ptr<Body>> bodies) : bodies_(std::move(bodies)) {
  for (size_t i = 0; i < bodies_.size(); ++i) {
    Body* b = bodies_[i].get();
    if (!b) continue;
    auto& list = b->constraints_;
    // A body that fills two slots is still listed once.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
  }
}

Constraint::~Constraint() {
  detachEngine();
  for (auto& b : bodies_)
    if (b) std::erase(b->constraints_, this);
}

void Constraint::setIgnore(bool on) {
  ignore_ = on;
  // Without an engine constraint the flag only waits in ignore_, which attachEngine reads.
  if (engine_) engine_->c.collideBodies = on ? cpFalse : cpTrue;
}

std::vector<Vec2> Constraint::debugSegments() const {
  std::vector<Vec2> out;
  // Three bodies give two segments, so four points; a pair with an empty slot is skipped.
  for (size_t i = 0; i + 1 < bodies_.size(); ++i)
    if (bodies_[i] && bodies_[i + 1]) {
      out.push_back(bodies_[i]->position());
      out.push_back(bodies_[i + 1]->position());
    }
  return out;
}

void Constraint::setBody(size_t i, std::shared_ptr<Body> b) {
  if (i >= bodies_.size()) return;
  // Holding `self` keeps the joint alive until a postponed change has run; the joint must already
  // be owned by a shared_ptr.
  auto apply = [self = shared_from_this(), i, b] {
    Constraint* c = self.get();
    c->detachEngine();
    std::shared_ptr<Body> old = c->bodies_[i];
    c->bodies_[i] = b;
    // With bodies {A, A}, replacing slot 0 leaves A in slot 1, so A must keep its entry.
    if (old && std::find(c->bodies_.begin(), c->bodies_.end(), old) == c->bodies_.end())
      std::erase(old->constraints_, c);
    if (b && std::find(b->constraints_.begin(), b->constraints_.end(), c) == b->constraints_.end())
      b->constraints_.push_back(c);
    // With a null body, or one outside this world, the joint stays out of the solver.
    if (c->world_ && c->canLive()) c->attachEngine();
  };
  if (world_)
    world_->whenUnlocked(apply);
  else
    apply();
}

std::pair<Body*, Body*> Constraint::engineBodies() const {
  Body* a = bodies_.size() > 0 ? bodies_[0].get() : nullptr;
  Body* b = bodies_.size() > 1 ? bodies_[1].get() : nullptr;
  return {a, b};
}

bool Constraint::canLive() const {
  if (!world_) return false;
  for (const auto& b : bodies_) {
    if (!b) return false;
    if (b != world_->staticBody() && (b->world_ != world_ || !cpBodyGetSpace(b->engine_))) return false;
  }
  return !bodies_.empty();
}

void Constraint::attachEngine() {
  if (engine_ || !world_) return;
  auto [a, b] = engineBodies();
  Body* fixed = world_->staticBody().get();
  if (!a) a = fixed;
  // The engine needs two different bodies: {A, null} and {A, A} both become A against the world's
  // static body.
  if (!b || b == a) b = a == fixed ? nullptr : fixed;
  if (!b) return;  // a joint of the world body with itself holds nothing
  engine_ = std::make_unique<ConstraintEngine>();
  engine_->owner = this;
  cpConstraintInit(&engine_->c, &ConstraintEngine::klass, a->engine_, b->engine_);
  engine_->c.collideBodies = ignore_ ? cpFalse : cpTrue;
  cpSpaceAddConstraint(world_->space_, &engine_->c);
}

void Constraint::detachEngine() {
  if (!engine_) return;
  // The space holds a pointer into engine_, so it must let go before the memory is freed.
  if (cpSpace* s = cpConstraintGetSpace(&engine_->c)) cpSpaceRemoveConstraint(s, &engine_->c);
  engine_.reset();
}

}  // namespace platform::phys
