#pragma once
// MotionSlide: the composition tube's sideways run as plain numbers: a run
// moves the tube 5 px a frame for 600 px (120 frames), asks for a ghost
// snapshot every 100 px, and stops early at the stage's right margin.
//
// Units: px, frames.

#include "physics/data/AppStr.h"

namespace mech {

class MotionSlide {
 public:
  static constexpr int kSpeed = 5;       // px per frame
  static constexpr int kRunLength = 600;  // px
  static constexpr int kSnapshotEvery = 100;
  // The tube's x never passes this.
  static constexpr double kRightLimit = physics::AppStr::W - 100;

  struct Step {
    double x = 0;           // where the tube goes this frame
    bool snapshot = false;  // a ghost is taken this frame
  };

  // A press of the move button: starts a run unless one is on; true when it started.
  bool press();
  // One frame of a run from the tube's x (call only while moving()).
  Step step(double x);
  bool moving() const { return moving_; }
  int distance() const { return distance_; }

 private:
  bool moving_ = false;
  int distance_ = 0;
};

}  // namespace mech
