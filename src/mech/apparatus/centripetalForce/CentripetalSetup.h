#pragma once
// CentripetalSetup: the centripetal-force demonstrator's three selector
// buttons and the reading they give. Each button has an equal set-up (frame
// 0) and a changed one (frame 1): the first doubles the mass on the right,
// the second the radius on the left, the third the rotation speed on the
// right. The reading of a side is its force F = m ω² r in units of the equal
// set-up's, shown by how far its sleeve sinks: 12 px a unit below 89.

#include <array>

namespace mech {

struct CentripetalSetup {
  static constexpr double kRestY = 89, kPxPerUnit = 12;

  // One side of the demonstrator, in units of the equal set-up.
  struct Side {
    double m = 1, r = 1, w = 1;
    double force() const { return m * w * w * r; }
  };
  struct Reading {
    int genFrame = 0;  // the drawing of the set-up
    double left = 1, right = 1;
  };

  int current = 0;                 // the button pressed last (0, 1, 2)
  std::array<int, 3> frames{0, 0, 0};

  // A tap on button i: it toggles; another button pressed before goes back
  // to its equal set-up.
  void tap(int i);
  Reading reading() const;
  // The sides the current set-up puts on the arms.
  std::array<Side, 2> sides() const;
  static double sleeveY(double units) { return kRestY + kPxPerUnit * units; }
};

}  // namespace mech
