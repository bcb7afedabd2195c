/*
 * Slows a wheel along each surface it touches, using the contacts of one step to limit the
 * impulses of the next. `see` turns the contacts into `touches_`, each with a tangent and an
 * impulse limit; `preStep` zeroes the running sums, and `solveVelocity` spends them within the
 * limit.
 */
#include "mech/apparatus/longBoard/WheelRolling.h"

#include <algorithm>
#include <cmath>

#include "platform/phys/Arbiter.h"
#include "platform/phys/Body.h"
#include "platform/phys/Shape.h"
#include "platform/phys/World.h"

namespace mech {

namespace phys = platform::phys;
using phys::Vec2;

std::shared_ptr<WheelRolling> WheelRolling::create(std::shared_ptr<phys::Body> wheel, double lever, double radius) {
  std::shared_ptr<WheelRolling> r(new WheelRolling(std::move(wheel)));
  r->lever_ = lever;
  r->radius_ = radius > 0 ? radius : 1;
  return r;
}

WheelRolling::WheelRolling(std::shared_ptr<phys::Body> wheel) : UserConstraint(std::vector<std::shared_ptr<phys::Body>>{std::move(wheel)}) {
  validateEachStep = false;
}

void WheelRolling::see() {
  // Cleared before any early return, so a wheel that has left its surface keeps no resistance.
  touches_.clear();
  const auto& wheel = body(0);
  if (!wheel || !wheel->world()) return;
  for (const auto& arb : wheel->arbiters()) {
    if (!arb.isCollision()) continue;
    phys::Body* other = arb.other(wheel.get());
    const phys::Shape* surface = arb.body1() == wheel.get() ? arb.shape2() : arb.shape1();
    if (!other || !surface) continue;
    double jn = 0;
    Vec2 n, at;
    for (const auto& c : arb.contacts()) {
      jn += std::abs(c.normalImpulse);
      n = c.normal;
      at = c.position;
    }
    const double mu = phys::World::combineFriction(lever_, surface->material().rollingFriction) / radius_;
    // Written as negated comparisons so that NaN is rejected along with zero and negative values.
    if (!(jn > 0) || !(mu > 0) || !(n.length() > 0)) continue;
    n = n * (1 / n.length());
    // The tangent is the unit normal turned a quarter: (0, -1) gives (1, 0). With mu 0.02 and a
    // summed normal impulse of 50, the limit is 1.
    touches_.push_back({other->shared_from_this(), at, {-n.y, n.x}, mu, mu * jn, 0});
  }
}

void WheelRolling::preStep(double) {
  for (auto& t : touches_) t.acc = 0;
}

void WheelRolling::solveVelocity(double) {
  const auto& wheel = body(0);
  if (!wheel || touches_.empty()) return;
  const double m = wheel->mass();
  if (!(m > 0)) return;
  for (auto& t : touches_) {
    auto other = t.other.lock();
    const Vec2 vo = other ? other->velocityAtWorldPoint(t.at) : Vec2{0, 0};
    const double rel = (wheel->velocity() - vo).dot(t.tangent);
    const double old = t.acc;
    // The sum is clamped, not the single correction, so repeated passes cannot exceed the limit.
    // With mass 2, relative speed 3 and limit 4, the wanted -6 becomes -4 and the speed drops to
    // 1; the next pass adds nothing.
    t.acc = std::clamp(old - rel * m, -t.limit, t.limit);
    const double j = t.acc - old;
    if (j == 0 || !std::isfinite(j)) continue;
    wheel->setVelocity(wheel->velocity() + t.tangent * (j / m));
    if (other && other->isDynamic()) other->applyImpulse(t.tangent * -j, t.at);
  }
}

}  // namespace mech
