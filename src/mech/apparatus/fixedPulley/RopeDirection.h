#pragma once
// RopeDirection: where one rope end of the fixed pulley leaves its wheel.
// A handle stands on the circle of radius √(300² + 77²) around the wheel
// centre, in the direction of the finger; its rope, 300 long, is tangent to
// the wheel at the tangent point. Pure: no display and no body; the handle
// (GouCon) and FixedPulleyComp ask.
//
// Fixed-pulley coordinates: origin at the apparatus's origin, y down, px;
// angles in radians, positive clockwise on the screen.

#include "platform/phys/Vec2.h"

namespace mech {

struct RopeDirection {
  using Vec2 = platform::phys::Vec2;
  // The wheel: radius and centre (the wheel picture's place).
  static constexpr double kRadius = 77;
  static constexpr Vec2 kWheel{-2, 27};
  // A rope end's length from its tangent point to its handle.
  static constexpr double kRope = 300;
  // The handle's distance from the wheel centre (≈ 309.724).
  static double handleDistance();

  // The handle's place, where its rope leaves the wheel, and its turn (the
  // direction from the tangent point to the wheel centre; for the right
  // handle that direction turned half round).
  Vec2 place{};
  Vec2 qieP{};
  double rotation = 0;

  // A new pulley's handles: the ropes hang straight down from the wheel.
  static RopeDirection start(bool left);
  // The handle dragged by a finger at `touch`: on its circle towards the
  // finger, its rope tangent on the left or the right of the wheel. A
  // touch on the wheel centre keeps the handle straight below it.
  static RopeDirection toward(Vec2 touch, bool left);
  // The turn of a handle whose rope leaves the wheel at qieP.
  static double rotationOf(Vec2 qieP, bool left);
  // Whether a saved handle could stand so: finite, on its circle and its
  // tangent point on the wheel, within 2 px.
  static bool plausible(Vec2 place, Vec2 qieP);
};

}  // namespace mech
