#pragma once
// LDMath: the 2D vector operations of the app's own springs, rubber bands
// and the light-ray pen. Every result is a new value.

#include "platform/phys/Vec2.h"

namespace mech {

class LDMath {
 public:
  using Vec2 = platform::phys::Vec2;
  static Vec2 LeftNormal(Vec2 a) { return {a.y, -a.x}; }
  // a of length 1; the zero vector stays zero.
  static Vec2 normal(Vec2 a);
  // The signed length of a along b's direction.
  static double dotProduct(Vec2 a, Vec2 b);
  // The component of a along b.
  static Vec2 project(Vec2 a, Vec2 b);
  // The component along b kept, the one across it reversed.
  static Vec2 bounce(Vec2 a, Vec2 b);
  // a reflected off a surface whose normal is n.
  static Vec2 symmetric(Vec2 a, Vec2 n);
};

}  // namespace mech
