#pragma once
// One interaction between two shapes in the last step: a collision (with its
// contacts), a sensor overlap or a fluid overlap. An Arbiter is valid until
// the next step or until one of its bodies leaves the world; copy what you keep.

#include <vector>

#include "platform/phys/InteractionType.h"
#include "platform/phys/Vec2.h"

struct cpArbiter;

namespace platform::phys {

class Body;
class Shape;

struct Contact {
  Vec2 position;              // world point of the contact (on the first shape's surface)
  Vec2 normal;                // unit normal from the first body towards the second
  double penetration = 0;     // overlap depth in px (positive while the shapes overlap)
  double normalImpulse = 0;   // along `normal`, on the second body, this step (g·px/s)
  double tangentImpulse = 0;  // along the normal turned a quarter clockwise, on the second body
};

class Arbiter {
 public:
  Arbiter(InteractionType type, Body* body1, Body* body2, Shape* shape1, Shape* shape2,
          const cpArbiter* engine)
      : type_(type), body1_(body1), body2_(body2), shape1_(shape1), shape2_(shape2), engine_(engine) {}

  InteractionType type() const { return type_; }
  bool isCollision() const { return type_ == InteractionType::Collision; }
  bool isSensor() const { return type_ == InteractionType::Sensor; }
  bool isFluid() const { return type_ == InteractionType::Fluid; }
  Body* body1() const { return body1_; }
  Body* body2() const { return body2_; }
  Shape* shape1() const { return shape1_; }
  Shape* shape2() const { return shape2_; }
  // The body of this arbiter that is not `b`.
  Body* other(const Body* b) const { return b == body1_ ? body2_ : body1_; }

  // Collision contacts (empty for sensor and fluid overlaps).
  std::vector<Contact> contacts() const;
  // The impulse that the contacts gave body `b` in the last step (normal and friction).
  Vec2 totalImpulseOn(const Body* b, bool withFriction = true) const;
  // A contact's normal impulse on body `b` as a vector.
  Vec2 normalImpulseOn(const Contact& c, const Body* b) const;

  // Fluid overlaps: the area of the overlap in px² and its centroid, as the fluid model reported.
  double overlapArea = 0;
  Vec2 overlapCentroid;

 private:
  InteractionType type_;
  Body* body1_;
  Body* body2_;
  Shape* shape1_;
  Shape* shape2_;
  const cpArbiter* engine_;
};

}  // namespace platform::phys
