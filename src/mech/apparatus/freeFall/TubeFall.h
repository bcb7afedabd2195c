#pragma once
// TubeFall: the fall of the three objects in the evacuated tube, in the
// tube's own units (px, y down in the upright tube; one step a played
// display frame). With air each object gains its own speed every frame
// (bird 0.2, block 0.7, han 0.5 px a frame); evacuated all three share the
// han's speed, so they keep level. After n steps an object has fallen
// a·n(n + 1)/2 px from the start, until it stops at the far end.

#include <array>

namespace mech {

struct TubeFall {
  static constexpr int kBird = 0, kBlock = 1, kHan = 2;
  // The ends of the fall (the markers `top` and `bottom`).
  static constexpr double kTopY = 62.05, kBottomY = 703.75;
  static constexpr std::array<double, 3> kAccel = {0.2, 0.7, 0.5};

  // Where the objects lie in the tube before the first invert.
  std::array<double, 3> y = {705.7, 703.2, 703.2};
  std::array<double, 3> speed{};
  std::array<bool, 3> stopped = {true, true, true};
  // 1: falling from `top` to `bottom` (upright tube), -1: the other way.
  int direction = 1;
  bool evacuated = false;

  // A new fall from the end that is on top: upright from `top`, turned
  // over from `bottom`; speeds 0.
  void start(bool upright);
  // One frame; false once all three have stopped.
  bool step();
  bool moving() const { return !(stopped[0] && stopped[1] && stopped[2]); }
  // The fall after n steps from rest with acceleration a.
  static double fallen(double a, int n) { return a * n * (n + 1) / 2; }
};

}  // namespace mech
