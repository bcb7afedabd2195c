#pragma once
// Display frames as the program runs them: the stage's frame handlers, then
// the animation clock, which moves the picture sequences, clips and tweens.

#include "platform/display/Juggler.h"
#include "platform/display/Stage.h"

namespace mechtest {

class AnimationClock {
 public:
  static void run(platform::display::Stage& stage, int n = 1) {
    for (int i = 0; i < n; ++i) {
      stage.advanceTime(1000.0 / 60);
      platform::display::Juggler::instance().advanceTime(1.0 / 60);
    }
  }
};

}  // namespace mechtest
