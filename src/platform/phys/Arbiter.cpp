/*
 * Reads contact data straight from the engine's arbiter and turns it into contacts and impulse
 * sums.
 */
#include "platform/phys/Arbiter.h"

#include "platform/phys/Cp.h"

namespace platform::phys {

std::vector<Contact> Arbiter::contacts() const {
  std::vector<Contact> out;
  if (!isCollision() || !engine_) return out;
  const cpArbiter* a = engine_;
  for (int i = 0; i < a->count; ++i) {
    const cpContact& c = a->contacts[i];
    const cpVect p1 = cpvadd(a->body_a->p, c.r1), p2 = cpvadd(a->body_b->p, c.r2);
    Contact k;
    k.position = cp::v(p1);
    k.normal = cp::v(a->n);
    // With p1 = (10, 0), p2 = (8, 0) and normal (1, 0) the dot product is -2, so the depth is 2.
    k.penetration = -cpvdot(cpvsub(p2, p1), a->n);
    k.normalImpulse = c.jnAcc;
    k.tangentImpulse = c.jtAcc;
    out.push_back(k);
  }
  return out;
}

Vec2 Arbiter::normalImpulseOn(const Contact& c, const Body* b) const {
  const Vec2 j = c.normal * c.normalImpulse;
  // Stored impulses act on the second body; the first gets the opposite.
  return b == body2_ ? j : -j;
}

Vec2 Arbiter::totalImpulseOn(const Body* b, bool withFriction) const {
  Vec2 sum;
  for (const Contact& c : contacts()) {
    const Vec2 t{-c.normal.y, c.normal.x};
    sum += c.normal * c.normalImpulse + (withFriction ? t * c.tangentImpulse : Vec2{});
  }
  return b == body2_ ? sum : -sum;
}

}  // namespace platform::phys
