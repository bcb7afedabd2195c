#pragma once
// How a fluid shape acts on a shape that overlaps it. The world calls the
// model inside the step for every overlapping pair of their convex pieces;
// the model applies buoyancy and drag as impulses and reports the overlap,
// which the pieces' arbiter then shows.

#include "platform/phys/Vec2.h"

namespace platform::phys {

class Shape;

struct FluidOverlap {
  double area = 0;  // px²
  Vec2 centroid;    // world point
};

class FluidModel {
 public:
  virtual ~FluidModel() = default;
  // `fluidPiece` and `otherPiece` index the shapes' convex pieces (0 for a circle).
  virtual FluidOverlap apply(Shape& fluid, int fluidPiece, Shape& other, int otherPiece, Vec2 gravity,
                             double dt) = 0;
};

}  // namespace platform::phys
