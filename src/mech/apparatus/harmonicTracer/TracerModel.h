#pragma once
// TracerModel: the simple-harmonic tracer's motion, apart from its pictures.
// In the tracer's layout (before it is turned upright) the ball moves along
// x, x = 190 + 90 cos(ang), ang rising 0.1 a played frame (a period of
// 2π / 0.1 ≈ 62.8 frames); the pen leaves a dot 20 units beyond the ball on
// the strip, which runs along y at 3 or 6 units a frame and drops a dot past
// y 680. One step is one played frame; a paused frame is no step.

#include <deque>

#include "platform/display/Point.h"

namespace mech {

class TracerModel {
 public:
  using Point = platform::display::Point;

  static constexpr double SPED1 = 3;  // strip speed of "single speed", units per frame
  static constexpr double SPED2 = 6;  // and of "double speed"
  static constexpr double kCentre = 190, kAmplitude = 90, kPhaseStep = 0.1;
  static constexpr double kPenOffset = 20;   // a dot lies this far beyond the ball in x and y
  static constexpr double kLeaveY = 680;     // a dot past this leaves the strip
  static constexpr double kBallX = 270.65, kBallY = 185.05;  // the ball held by the string
  static constexpr double kSpringX = 20.65;  // the spring's fixed end
  // While the strip stands still the pen keeps marking the same line: a dot
  // is not put where one already lies this close, so the list stays bounded.
  static constexpr double kSameDot = 1;

  // The buttons.
  void singleSpeed() { setSpeed(SPED1); }
  void doubleSpeed() { setSpeed(SPED2); }
  void stop();
  // The scissors: the ball is free from now on.
  void cut() { ballIsMove = true; }
  // The crank turns while the strip runs with the ball free.
  bool crankTurns() const { return isMove && ballIsMove; }

  // What one step did to the dot list: dots dropped from its front (the
  // oldest), and whether one was appended.
  struct Change {
    int dropped = 0;
    bool added = false;
  };
  Change step();

  double speed = SPED1;
  bool isMove = false;
  bool ballIsMove = false;
  double ang = 0;
  Point ball{kBallX, kBallY};
  // The dots on the strip, oldest first (layout units).
  std::deque<Point> dots;

 private:
  void setSpeed(double s) {
    speed = s;
    isMove = true;
  }
  bool dotNear(const Point& p) const;
};

}  // namespace mech
