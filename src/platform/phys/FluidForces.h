#pragma once
// FluidForces: how the lab's liquids act. A body dipped in a fluid shape is
// pushed up by the weight of the liquid it displaces (overlap area in px² ×
// fluid density × 0.001 g, times gravity), acting at the centre of the
// displaced area, and slowed relative to the liquid in proportion to the
// displaced mass and the viscosity. The fluid's body takes the opposite
// impulses. Overlaps are exact: convex pieces are clipped in doubles and
// circles integrated in closed form (platform/phys/geom/Overlap.h).

#include "platform/phys/FluidModel.h"

namespace platform::phys {

class FluidForces : public FluidModel {
 public:
  // Linear drag rate, per second and per unit of viscosity, of a body whose
  // displaced mass equals its own mass (a body of the fluid's density fully
  // under): its speed relative to the liquid falls by e^(−2 t). In general the
  // rate is kLinearDrag × viscosity × displaced mass / body mass, so a dense
  // stone is slowed less than a light block of its size. The value is ours:
  // it lets a 0.7 block in water (viscosity 2) rise at about 150 px/s, slow
  // enough to watch, and settles a floating body within seconds.
  static constexpr double kLinearDrag = 2.0;
  // The same for turning relative to the liquid (rad/s).
  static constexpr double kAngularDrag = 2.0;

  FluidOverlap apply(Shape& fluid, int fluidPiece, Shape& other, int otherPiece, Vec2 gravity,
                     double dt) override;

  // The overlap of a piece of `other` with a piece of `fluid` in world
  // coordinates (a piece is an index into the shape's convex pieces; circles
  // have the one piece 0); no forces.
  static FluidOverlap overlap(const Shape& fluid, int fluidPiece, const Shape& other, int otherPiece);
};

}  // namespace platform::phys
