#pragma once
// ClampGap: how far a body clamped between a measuring instrument's two
// faces overlaps them (px). The engine lets touching shapes sink into each
// other by up to its contact slop (0.1 px, a 30th of a millimetre); an
// instrument that reads to 0.02 or 0.002 mm adds this overlap back to the
// distance between its faces, so a clamped body reads its own width.

#include <vector>

#include "platform/phys/Vec2.h"

namespace platform::phys {
class Body;
}

namespace mech {

struct ClampGap {
  // Contacts count when their normal lies within this of the measuring axis (cosine).
  static constexpr double kAlongAxis = 0.9;
  // A hand that presses the jaw on sinks it further than the slop; deeper
  // than this (px, 3 mm) a body is jammed, not clamped: nothing is added.
  static constexpr double kMostOverlap = 9;

  // The mean and the deepest overlap (px) of the contacts between bodies a
  // and b whose normal lies along `axis` (a unit vector); 0 when they do not touch so.
  struct Overlap {
    double mean = 0, deepest = 0;
  };
  static Overlap overlap(const platform::phys::Body& a, const platform::phys::Body& b, platform::phys::Vec2 axis);
  struct Result {
    bool touching = false;  // a body touches the moving face and the fixed one along the axis
    double overlap = 0;     // its overlap with both faces together
    double movingOverlap = 0;  // its deepest overlap with the moving face
  };
  // A face let go on a clamped body backs off to this overlap (px), so it
  // rests at the body's face and still touches it.
  static constexpr double kRestingOverlap = 0.05;
  // The body, other than the instrument's own, that touches both the moving
  // face and the fixed one along the axis; the one overlapping most.
  static Result between(const platform::phys::Body& moving, const platform::phys::Body& fixed,
                        const std::vector<const platform::phys::Body*>& own, platform::phys::Vec2 axis);
};

}  // namespace mech
