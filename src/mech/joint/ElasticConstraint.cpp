/*
 * Turns the stretch between two anchors into impulses on their bodies. A validation calls measure
 * for the force, scales it with one of the leapfrog shares and hands the impulse to kick. The
 * array last_ carries each body's centre and last kick to the next validation, so kick has to
 * follow measure, which resets them.
 */
#include "mech/joint/ElasticConstraint.h"

#include <cmath>
#include <stdexcept>

#include "mech/MechEngine.h"
#include "mech/joint/LDMath.h"
#include "platform/phys/Body.h"
#include "platform/phys/World.h"

namespace mech {

using platform::phys::Vec2;

ElasticConstraint::ElasticConstraint(BodyPtr b1, BodyPtr b2, Vec2 a1, Vec2 a2, double length)
    : UserConstraint(std::vector<BodyPtr>{std::move(b1), std::move(b2)}),
      anchor1(a1),
      anchor2(a2),
      springLength(length) {}

bool ElasticConstraint::isWorldBody(const BodyPtr& b) const {
  if (!b) return false;
  if (world()) return b == world()->staticBody();
  auto& engine = MechEngine::getInstance();
  return engine.initialised() && b == engine.space().staticBody();
}

Vec2 ElasticConstraint::motionOf(size_t slot, const BodyPtr& b, bool fresh) const {
  const Vec2 engine = b->velocity();
  // The stored centre is usable only for the same dynamic body, measured exactly one step ago.
  if (!fresh || last_[slot].body != b.get() || !b->isDynamic()) return engine;
  const double dt = MechEngine::getInstance().timeStep;
  const Vec2 moved = (b->worldCOM() - last_[slot].centre) / dt;
  // One step changes the velocity by its gravity and whatever the solver did;
  // a jump far beyond that means the body was set somewhere.
  const double slack = 4 * world()->gravity().length() * dt + 50 + last_[slot].kicked;
  // With gravity 600 px/s² and a step of 1/60 s, the slack is 40 + 50 = 90 px/s plus the last
  // kick.
  return (moved - engine).length() <= slack ? moved : engine;
}

void ElasticConstraint::kick(const Push& push, Vec2 impulse) {
  const bool world1 = isWorldBody(body1()), world2 = isWorldBody(body2());
  auto give = [&](size_t slot, Vec2 j, Vec2 at) {
    const BodyPtr& b = body(slot);
    b->applyImpulse(j, at);
    const double m = b->mass();
    // A body of zero or infinite mass gains no speed, so nothing is added to its slack.
    last_[slot].kicked = (m > 0 && std::isfinite(m)) ? j.length() / m : 0;
  };
  // The push is written for the acting body; against the world only that one moves.
  if (!world1 && !world2) {
    give(0, impulse, push.p1);
    give(1, -impulse, push.p2);
  } else if (world1) {
    give(1, impulse, push.p2);
  } else {
    give(0, impulse, push.p1);
  }
}

double ElasticConstraint::leapfrogShare() {
  // Before the world's first step there is no motion for the pushes to keep pace with.
  if (!world() || world()->stepCount() == 0 || started_) return 1;
  // Setting another body clears this flag, so a new pair starts with a half push again.
  started_ = true;
  return 0.5;
}

double ElasticConstraint::stepLeapfrogShare(bool inStep) {
  if (started_) return 1;
  started_ = true;
  return inStep ? 0.5 : 1;
}

void ElasticConstraint::refuseBadSetup() const {
  if (!body1() || !body2()) throw std::runtime_error(NULL_BODIES);
  // A NaN damping passes both comparisons; measure then replaces it with the default.
  if (damping < 0 || damping > 2) throw std::runtime_error(BAD_DAMPING);
}

std::optional<ElasticConstraint::Push> ElasticConstraint::measure() {
  const BodyPtr& b1 = body1();
  const BodyPtr& b2 = body2();
  refuseBadSetup();
  if (std::isnan(damping)) damping = DEFAULT_DAMPING;

  Push push;
  push.p1 = b1->localPointToWorld(anchor1);
  push.p2 = b2->localPointToWorld(anchor2);
  const double k = frequency * stiffnessFactor;
  const double rest = springLength;
  if (std::isnan(rest)) return std::nullopt;
  const Vec2 d = push.p1 - push.p2;
  push.r = d.length();
  // Coinciding anchors give no direction and would divide by zero. Leaving here also skips the
  // history update, so the next reading uses the engine's velocity.
  if (push.r == 0) return std::nullopt;
  const double x = rest - push.r;  // > 0 compressed, < 0 stretched
  push.u = d / push.r;

  const bool world1 = isWorldBody(b1), world2 = isWorldBody(b2);
  push.anyActs = !(world1 && world2);
  push.body1Acts = !world1;
  const std::uint64_t step = world() ? world()->stepCount() : 0;
  const bool fresh = world() && haveLast_ && step == lastStep_ + 1;
  const Vec2 v1 = motionOf(0, b1, fresh), v2 = motionOf(1, b2, fresh);
  // Overwrites the history only after motionOf has read the previous centres and kicks.
  for (size_t i = 0; i < 2; ++i) last_[i] = {body(i).get(), body(i)->worldCOM(), 0};
  lastStep_ = step;
  haveLast_ = world() != nullptr;
  Vec2 v = push.body1Acts ? v1 - v2 : v2 - v1;
  // Speed (px/s) is clamped by the distance (px), number against number.
  if (v.length() > push.r) v = v * (push.r / v.length());
  const Vec2 w = (v.length() != 0) ? LDMath::project(v, push.u) : Vec2{};
  const Vec2 damp = w * (damping * DAMPING_K);
  // With rest 100 and r 120, x is -20. If body1 acts, the force is -20k along u, towards p2; if
  // body2 acts, it is +20k along u, towards p1. Either way a stretched spring pulls inwards, and
  // damping opposes the relative motion.
  push.force = (push.body1Acts ? push.u * (x * k) : push.u * (-x * k)) - damp;
  return push;
}

}  // namespace mech
