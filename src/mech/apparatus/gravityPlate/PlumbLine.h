#pragma once
// PlumbLine: where a plumb line hung from a point of a plate meets the
// plate's edge: from 1 px below the point it steps straight down 1 px at a
// time until the point is no longer inside the plate. The search is capped,
// so a fault in the inside test cannot hold up the frame.
// World coordinates, y down, px.

#include <functional>

#include "platform/phys/Vec2.h"

namespace mech {

struct PlumbLine {
  // More steps than the longest plate of the lab is tall (px).
  static constexpr int kMaxSteps = 2048;
  // The first point below `from` that `inside` rejects, or the point
  // kMaxSteps below `from` when none is.
  static platform::phys::Vec2 foot(platform::phys::Vec2 from,
                                   const std::function<bool(platform::phys::Vec2)>& inside);
};

}  // namespace mech
