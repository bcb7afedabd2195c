#pragma once
// How a fluid shape acts on a shape that overlaps it. The world calls the
// model inside the step for every such pair; the model applies buoyancy and
// drag as impulses and reports the overlap, which the pair's arbiter then shows.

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
  virtual FluidOverlap apply(Shape& fluid, Shape& other, Vec2 gravity, double dt) = 0;
};

}  // namespace platform::phys
