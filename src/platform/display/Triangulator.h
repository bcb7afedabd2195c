#pragma once
// Triangulator: fills of vector shapes as triangles. A fill is any number of
// closed outlines under the even-odd rule (an outline inside another cuts a
// hole; outlines may cross themselves and each other); the result is a list
// of triangles over the fill's points.

#include <cstdint>
#include <vector>

#include "platform/display/Point.h"

namespace platform::display {

class Triangulator {
 public:
  // Triangulates the even-odd fill of `outlines` (each implicitly closed):
  // appends the points it uses to `points` and three indices into `points`
  // per triangle to `triangles`.
  static void fill(const std::vector<std::vector<Point>>& outlines, std::vector<Point>& points,
                   std::vector<std::uint32_t>& triangles);
  // Triangulates one simple polygon (no crossings) with simple holes inside
  // it; appends like fill().
  static void polygonWithHoles(std::vector<Point> outer, std::vector<std::vector<Point>> holes,
                               std::vector<Point>& points, std::vector<std::uint32_t>& triangles);
  // True for an outline that is convex and winds once (a fan fills it).
  static bool isConvex(const std::vector<Point>& outline);
};

}  // namespace platform::display
