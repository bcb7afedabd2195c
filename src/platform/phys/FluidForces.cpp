#include "platform/phys/FluidForces.h"

#include <cmath>

#include "platform/phys/Body.h"
#include "platform/phys/Shape.h"
#include "platform/phys/geom/Overlap.h"

namespace platform::phys {

namespace {

geom::Vec2 g(Vec2 v) { return {v.x, v.y}; }

std::vector<geom::Vec2> worldPiece(const Shape& s, int piece) {
  std::vector<geom::Vec2> out;
  const auto& pieces = s.localPieces();
  if (piece < 0 || piece >= static_cast<int>(pieces.size())) return out;
  for (const Vec2& p : pieces[static_cast<std::size_t>(piece)])
    out.push_back(g(s.body()->localPointToWorld(p)));
  return out;
}

geom::Vec2 worldCentre(const Shape& s) { return g(s.body()->localPointToWorld(s.offset())); }

// 1 − e^(−x): the part of a relative speed that drag takes away in a step,
// never more than all of it however large the step.
double decayed(double x) { return -std::expm1(-x); }

}  // namespace

FluidOverlap FluidForces::overlap(const Shape& fluid, int fluidPiece, const Shape& other, int otherPiece) {
  if (!fluid.body() || !other.body()) return {};
  geom::Overlap o;
  if (fluid.isCircle() && other.isCircle())
    o = geom::Overlap::ofCircles(worldCentre(fluid), fluid.radius(), worldCentre(other), other.radius());
  else if (other.isCircle())
    o = geom::Overlap::ofCirclePolygon(worldCentre(other), other.radius(), worldPiece(fluid, fluidPiece));
  else if (fluid.isCircle())
    o = geom::Overlap::ofCirclePolygon(worldCentre(fluid), fluid.radius(), worldPiece(other, otherPiece));
  else
    o = geom::Overlap::ofConvexPolygons(worldPiece(other, otherPiece), worldPiece(fluid, fluidPiece));
  if (!(o.area > 0) || !std::isfinite(o.area)) return {};
  return {o.area, {o.centroid.x, o.centroid.y}};
}

FluidOverlap FluidForces::apply(Shape& fluid, int fluidPiece, Shape& other, int otherPiece, Vec2 gravity,
                                double dt) {
  const FluidOverlap o = overlap(fluid, fluidPiece, other, otherPiece);
  Body* body = other.body();
  Body* liquid = fluid.body();
  // Only a dynamic body is moved by the liquid; the overlap is reported for any.
  if (!(o.area > 0) || !body->isDynamic() || !(dt > 0)) return o;
  const double mass = body->mass();
  if (!(mass > 0)) return o;
  const double displaced = o.area * fluid.fluidDensity() * 0.001;  // grams
  const bool liquidMoves = liquid->isDynamic() && liquid->mass() > 0;

  const Vec2 buoyancy = gravity * (-displaced * dt);
  // Drag on the relative velocity at the centre of the displaced area, as
  // an exponential decay over the step so that it never reverses the motion;
  // a moving liquid shares it by the reduced mass of the two bodies.
  const double reduced = liquidMoves ? mass * liquid->mass() / (mass + liquid->mass()) : mass;
  const Vec2 relative = body->velocityAtWorldPoint(o.centroid) - liquid->velocityAtWorldPoint(o.centroid);
  const double rate = kLinearDrag * fluid.viscosity() * displaced / mass;
  const Vec2 drag = relative * (-reduced * decayed(rate * dt));
  // Entered as forces over the step, as gravity is: an impulse given before
  // the contacts are prepared would read as a bounce off the floor.
  const Vec2 force = (buoyancy + drag) / dt;
  body->applyForce(force, o.centroid);
  if (liquidMoves) liquid->applyForce(-force, o.centroid);

  const double inertia = body->inertia();
  if (std::isfinite(inertia) && inertia > 0) {
    const double turn = body->angularVel() - (liquid->isStatic() ? 0 : liquid->angularVel());
    const double spin = -turn * inertia * decayed(kAngularDrag * fluid.viscosity() * displaced / mass * dt);
    body->applyTorque(spin / dt);
    if (liquidMoves && std::isfinite(liquid->inertia())) liquid->applyTorque(-spin / dt);
  }
  return o;
}

}  // namespace platform::phys
