/*
 * Measures how deeply a body squeezed between two others sinks into both, from the arbiters the
 * physics world already holds. The search walks the moving body's contacts, and measures each
 * candidate against both sides along the given axis.
 */
#include "mech/util/ClampGap.h"

#include <algorithm>
#include <cmath>

#include "platform/phys/Arbiter.h"
#include "platform/phys/Body.h"

namespace mech {

namespace phys = platform::phys;

ClampGap::Overlap ClampGap::overlap(const phys::Body& a, const phys::Body& b, phys::Vec2 axis) {
  // The mean of the contacts for the width: a body tilted a little sinks one corner more.
  Overlap o;
  double sum = 0;
  int n = 0;
  for (auto& arb : a.arbiters()) {
    if (!arb.isCollision() || arb.other(&a) != &b) continue;
    for (auto& c : arb.contacts())
      if (std::abs(dot(c.normal, axis)) >= kAlongAxis) {
        sum += c.penetration;
        o.deepest = std::max(o.deepest, c.penetration);
        ++n;
      }
  }
  // Penetrations 0.2 and 0.4 give mean 0.3 and deepest 0.4; without contacts the mean is 0.
  o.mean = n ? sum / n : 0;
  return o;
}

ClampGap::Result ClampGap::between(const phys::Body& moving, const phys::Body& fixed,
                                   const std::vector<const phys::Body*>& own, phys::Vec2 axis) {
  Result r;
  for (auto& arb : moving.arbiters()) {
    if (!arb.isCollision()) continue;
    const phys::Body* other = arb.other(&moving);
    if (!other || other == &fixed || std::find(own.begin(), own.end(), other) != own.end()) continue;
    const Overlap a = overlap(moving, *other, axis), b = overlap(*other, fixed, axis);
    // A candidate must press on both sides, and one side beyond kMostOverlap rejects it entirely.
    if (!(a.deepest > 0 && b.deepest > 0) || a.deepest > kMostOverlap || b.deepest > kMostOverlap) continue;
    r.touching = true;
    // With several candidates the largest summed mean wins, and movingOverlap comes from that same
    // body.
    if (a.mean + b.mean > r.overlap) {
      r.overlap = a.mean + b.mean;
      r.movingOverlap = a.deepest;
    }
  }
  return r;
}

}  // namespace mech
