#pragma once
// FastBodies: the engine has no continuous collision, so a fast body can pass
// through a thin one between two steps. The world asks this policy before
// each step how many equal sub-steps to take: enough that no colliding
// bullet moves more than half its thickness in one. Everything the lab runs
// once per frame (step hooks, listeners, its own forces) still runs once.

namespace platform::phys {

class Body;
class World;

class FastBodies {
 public:
  // The sub-steps for a step of dt seconds: 1 unless a bullet would move more
  // than half its thickness (speed of its fastest point × dt), at most
  // kMaxSubsteps. Bullets whose shapes are all sensors or fluids (hooks, the
  // drag hand) never ask for more.
  static int substeps(const World& world, double dt);
  // A body's thickness in px: the narrowest width across all its colliding
  // shapes together (a ball's diameter, a plank's thickness); 0 when it has
  // none. Taken over the whole body, not piece by piece: a picture traced
  // into many convex slivers is as thick as the picture, and does not make
  // every step split into dozens.
  static double thickness(const Body& body);

  // A bullet crossing the whole stage (2048 px) in one 1/60 s step is
  // 123 km/s; 64 sub-steps keep a 10 px ball from tunnelling up to 19 km/s.
  static constexpr int kMaxSubsteps = 64;
};

}  // namespace platform::phys
