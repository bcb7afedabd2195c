#pragma once
// The closest hit of a ray cast.

#include "platform/phys/Vec2.h"

namespace platform::phys {

class Body;
class Shape;

struct RayResult {
  double distance = 0;  // px from the origin along the unit direction
  Vec2 point;           // world point of the hit
  Vec2 normal;          // unit surface normal, pointing back to the side the ray comes from
  Shape* shape = nullptr;
  Body* body = nullptr;
  bool leaving = false;  // the ray leaves a shape it started inside (with `inner`)
};

}  // namespace platform::phys
