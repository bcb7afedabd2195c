#pragma once
// OutlineSimplifier: drops the points of a drawn outline that lie within a
// tolerance (px) of the line through their neighbours that remain, so that
// a long free-hand stroke keeps its shape with far fewer points.

#include <vector>

#include "platform/phys/Vec2.h"

namespace mech {

class OutlineSimplifier {
 public:
  // The points of `outline` to keep, in order, first and last always among
  // them: every dropped point lies within `tolerance` of the kept polyline
  // (Douglas-Peucker, iterative, so a stroke of any length is safe).
  static std::vector<platform::phys::Vec2> simplify(const std::vector<platform::phys::Vec2>& outline,
                                                    double tolerance);
};

}  // namespace mech
