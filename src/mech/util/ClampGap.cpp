#include "mech/util/ClampGap.h"

#include <algorithm>
#include <cmath>

#include "platform/phys/Arbiter.h"
#include "platform/phys/Body.h"

namespace mech {

namespace phys = platform::phys;

double ClampGap::overlap(const phys::Body& a, const phys::Body& b, phys::Vec2 axis) {
  // The mean of the contacts: a body tilted a little sinks one corner more.
  double sum = 0;
  int n = 0;
  for (auto& arb : a.arbiters()) {
    if (!arb.isCollision() || arb.other(&a) != &b) continue;
    for (auto& c : arb.contacts())
      if (std::abs(dot(c.normal, axis)) >= kAlongAxis) {
        sum += c.penetration;
        ++n;
      }
  }
  return n ? sum / n : 0;
}

ClampGap::Result ClampGap::between(const phys::Body& moving, const phys::Body& fixed,
                                   const std::vector<const phys::Body*>& own, phys::Vec2 axis) {
  Result r;
  for (auto& arb : moving.arbiters()) {
    if (!arb.isCollision()) continue;
    const phys::Body* other = arb.other(&moving);
    if (!other || other == &fixed || std::find(own.begin(), own.end(), other) != own.end()) continue;
    const double a = overlap(moving, *other, axis), b = overlap(*other, fixed, axis);
    if (!(a > 0 && b > 0) || a > kMostOverlap || b > kMostOverlap) continue;
    r.touching = true;
    if (a + b > r.overlap) {
      r.overlap = a + b;
      r.movingOverlap = a;
    }
  }
  return r;
}

}  // namespace mech
