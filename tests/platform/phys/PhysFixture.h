#pragma once
// Small scenes in the system's units: px, grams, gravity (0, 2000), 1/60 s steps.

#include <memory>

#include "platform/phys/World.h"

namespace platform::phys::test {

inline constexpr double kDt = 1.0 / 60;

inline std::shared_ptr<Body> addBox(World& w, BodyType type, Vec2 at, double width, double height,
                                    Material m = Material::al()) {
  auto b = Body::create(type, at);
  b->addShape(Shape::box(width, height, {}, 0, m));
  w.addBody(b);
  return b;
}

inline std::shared_ptr<Body> addBall(World& w, BodyType type, Vec2 at, double r,
                                     Material m = Material::al()) {
  auto b = Body::create(type, at);
  b->addShape(Shape::circle(r, {}, m));
  w.addBody(b);
  return b;
}

// The lab's floor: a kinematic glass slab whose top edge is at y = 1436.
inline std::shared_ptr<Body> addFloor(World& w) {
  return addBox(w, BodyType::Kinematic, {1024, 1936}, 4048, 1000, Material::glass());
}

inline void run(World& w, int steps) {
  for (int i = 0; i < steps; ++i) w.step(kDt, 40, 40);
}

}  // namespace platform::phys::test
