#pragma once
// RopePass: one pass of two half-sine pulses along a rope of 780 points, one
// unit apart: the left pulse covers points 0 to 179, the right one 600 to
// 779; each played frame moves the left pulse one point right and the right
// one point left, and the rope shows their sum. They meet from frame 211,
// lie on each other at frame 300, reach the far ends at 600, are gone at 780;
// frame 781 starts the next pass.

#include <array>

namespace mech {

class RopePass {
 public:
  static constexpr int m = 180;  // length of a pulse
  static constexpr int k = 600;  // the rest of the rope
  static constexpr int kPoints = m + k;

  // The pulse heights (display y, down positive) of each mode, left then right.
  static constexpr double kHeights[3][2] = {{50, -50}, {40, 80}, {-80, -40}};

  explicit RopePass(int mode = 0) { initLine(mode); }
  // Prepares the two pulses of `mode` (0 to 2; others read 0) at their ends.
  void initLine(int mode);
  // One played frame.
  void step();
  // The rope's displacement at point i.
  double at(int i) const { return ary1[i] + ary2[i]; }

  int mode() const { return mode_; }
  int cont = 0;
  std::array<double, kPoints> ary1{}, ary2{};

 private:
  int mode_ = 0;
};

}  // namespace mech
