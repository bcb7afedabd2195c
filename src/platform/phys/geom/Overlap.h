#pragma once
// Overlap: the exact area (px²) and centre of the region two shapes share,
// in doubles, as fluids need them: buoyancy is the displaced area, acting at
// its centre. Polygons are given by their vertices in either orientation.

#include <vector>

#include "platform/phys/geom/Vec2.h"

namespace platform::phys::geom {

struct Overlap {
  double area = 0;  // px², 0 when the shapes do not overlap
  Vec2 centroid;    // centre of the shared region; (0, 0) when area is 0

  // The region inside a polygon (any simple one).
  static Overlap ofPolygon(const std::vector<Vec2>& polygon);
  // Two convex polygons.
  static Overlap ofConvexPolygons(const std::vector<Vec2>& a, const std::vector<Vec2>& b);
  // A circle and a simple polygon (convex or not), exactly: straight parts
  // and circular arcs are integrated in closed form.
  static Overlap ofCirclePolygon(Vec2 centre, double radius, const std::vector<Vec2>& polygon);
  // Two circles (a lens, or the smaller circle when one holds the other).
  static Overlap ofCircles(Vec2 centreA, double radiusA, Vec2 centreB, double radiusB);

  // The part of a convex `subject` inside a convex `clip` (Sutherland-Hodgman),
  // counter-clockwise in a y-up frame; empty when they do not overlap.
  static std::vector<Vec2> clipConvex(const std::vector<Vec2>& subject, const std::vector<Vec2>& clip);
};

}  // namespace platform::phys::geom
