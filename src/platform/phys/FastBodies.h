#pragma once
// FastBodies: the engine has no continuous collision, so a fast body can pass
// through a thin one between two steps. The world asks this policy before
// each step how many equal sub-steps to take: enough that no colliding
// bullet moves more than half its thickness in one. Everything the lab runs
// once per frame (step hooks, listeners, its own forces) still runs once.

#include "platform/phys/Vec2.h"

namespace platform::phys {

class Body;
class World;

class FastBodies {
 public:
  // The sub-steps for a step of dt seconds: 1 unless a bullet would move more
  // than half its thickness (speed of its fastest point × dt), at most
  // kMaxSubsteps. Bullets whose shapes are all sensors or fluids (hooks, the
  // drag hand) never ask for more.
  // Also, so that bodies landing on others do not sink into them: the
  // engine finds a contact only once two shapes overlap, and a box falling
  // its 2 px gap onto a column at 600 px/s would sink 8 px into it in one
  // step; a column of such landings sinks by far more than its gaps, and the
  // overlaps, pushed out again, make speed. Enough sub-steps
  // (settlingSubsteps) that no body settles onto another that it may collide
  // with by more than kSettlingTravel in one: along gravity only (bodies that
  // meet sideways bounce off or slide, and listeners read their impulses
  // whole), and slower than half the body's thickness a step (faster is a
  // bullet's to guard).
  static int substeps(const World& world, double dt);
  static int settlingSubsteps(const World& world, double dt);
  static double settlingSpeed(const Body& a, const Body& b, Vec2 gravity);
  // A body's thickness in px: the narrowest width across all its colliding
  // shapes together (a ball's diameter, a plank's thickness); 0 when it has
  // none. Taken over the whole body, not piece by piece: a picture traced
  // into many convex slivers is as thick as the picture, and does not make
  // every step split into dozens.
  static double thickness(const Body& body);

  // A bullet crossing the whole stage (2048 px) in one 1/60 s step is
  // 123 km/s; 64 sub-steps keep a 10 px ball from tunnelling up to 19 km/s.
  static constexpr int kMaxSubsteps = 64;
  // px per sub-step a body may settle onto another by (more sinks in
  // visibly), and the sub-steps settling asks for at most (a crowd of landing
  // bodies costs that many times a step).
  static constexpr double kSettlingTravel = 1;
  static constexpr int kMaxSettlingSubsteps = 16;
};

}  // namespace platform::phys
