#pragma once
// MechConst: the units and limits of the mechanics world. Lengths in stage
// units (2048 to the stage width, 1 m = 204.08 units), masses in grams,
// gravity in units/s², forces as impulses per step (J × 0.294 / 1000 N).

#include <memory>

namespace platform::phys {
class Constraint;
}

namespace mech {

struct MechConst {
  static constexpr double EARTH_GRAVITY = 9.8;      // m/s² the default gravity stands for
  static constexpr double DEFAULT_GRAVITY = 2000;   // units/s² downward
  // Units per metre (2000 / 9.8 = 204.08...): the world's one length scale.
  static constexpr double QX_WORLD_GRAVITY_PER_N = DEFAULT_GRAVITY / EARTH_GRAVITY;
  static constexpr double FORCE_SCLAE = 0.294;           // impulse J per step shows as J × 0.294 / 1000 N
  static constexpr double MASS_SCALE = 0.001;            // grams to kilograms
  static constexpr double STATICFRICTION_SCALE = 0.5;    // static friction = dynamic × 0.5 (compound popup)
  static constexpr unsigned BODY_COLOR = 52479;          // 0x00CCFF, drawing tools' previews
  static constexpr double MIN_DISTANCE = 10;             // a touch ending closer than this is a tap
  static constexpr double LITTLE_RADIUS = 20;            // anchors this close to a circle's centre snap to it
  static constexpr double WORLD_ANGULAR_DRAG = 0.1;      // while air friction is on
  static constexpr double WORLD_LINEAR_DRAG = 0.1;       // while air friction is on
  static constexpr double ROPE_LENGTH = 50;              // nominal rope link, units
  static constexpr double ROPE_LENGTH_SCLAE = 0.85;      // a link every 42.5 units
  static constexpr double RECT_MIN_WIDTH = 12;           // the rectangle tool's smallest side
  static constexpr double RECT_MAX_WIDTH = 900;          // and its largest
  static constexpr double DRAG_FORCE_PER_PIXEL = 40000;  // hand joint max force per unit of stretch
  static constexpr double DRAG_MAX_FORCE = 10000000;     // cap of that force
  static constexpr double SCALE_SPACE = 3;               // units per mm on rulers and size readouts
  static constexpr double SCALE_PAPER_SPACE = 3.144;     // units per mm on the ticker tape
  static constexpr double PAPER_VALUE_FACTOR = 0.953;    // tape mm = units / 3.144 × 0.953
  static constexpr double DEFAULT_THRUSTER_FORCE = 0.2 * 1000 / FORCE_SCLAE;  // 0.2 N as an impulse per step

  // The drag tool's current hand joint (null when none); the spring scale and
  // the vernier caliper switch it off when they take over a drag. Kept in the
  // Context, so every test starts without one.
  static std::shared_ptr<platform::phys::Constraint>& handJoint();

  // m/s² of a world gravity in units/s² (× 9.8 / 2000), and back.
  static constexpr double toMetresPerSecond2(double unitsPerS2) {
    return unitsPerS2 * (EARTH_GRAVITY / DEFAULT_GRAVITY);
  }
  static constexpr double toUnitsPerSecond2(double metresPerS2) {
    return metresPerS2 * DEFAULT_GRAVITY / EARTH_GRAVITY;
  }
  // Newtons shown for an impulse per step, and the impulse for newtons.
  static constexpr double impulseToNewtons(double impulse) { return impulse * FORCE_SCLAE / 1000; }
  static constexpr double newtonsToImpulse(double newtons) { return newtons * 1000 / FORCE_SCLAE; }
  // A body's weight as an impulse per step, for its mass in grams and the world gravity y.
  static constexpr double weightImpulse(double grams, double gravityY) {
    return grams * gravityY / QX_WORLD_GRAVITY_PER_N * MASS_SCALE * 1000 / FORCE_SCLAE;
  }
};

}  // namespace mech
