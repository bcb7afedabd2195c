#pragma once
// PingpaoFit: the projectile board's readings as plain numbers: the release
// knob's travel along the ramp and the launch speed it gives, the series of
// landing points, and the parabola y = a + b·x + c·x² fitted through a
// series by least squares, sampled as the board draws it.
//
// Units: px in board (or track) coordinates, y down; speeds in px/s.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/display/Point.h"

namespace mech {

class PingpaoFit {
 public:
  using Point = platform::display::Point;

  // The ramp's slope (rad, clockwise from the horizontal): the knob runs along it.
  static constexpr double kRampAngle = 0.6553981633974483;
  // The knob's x range on the track (upper end, lower end) and its y at the upper end.
  static constexpr double kKnobTop = -146, kKnobBottom = 25, kKnobTopY = -127;
  // Launch speed at the upper end (px/s); 0 at the lower end.
  static constexpr double kTopSpeed = 500;
  // Where every series starts (board coordinates): the ball leaving the level piece.
  static constexpr double kStartX = -270, kStartY = -388;
  // A drawn curve runs from kStartX up to kCurveLastX, and stops before it passes kCurveFloor.
  static constexpr double kCurveLastX = 329, kCurveFloor = 215;

  struct Abc {
    double a = 0, b = 0, c = 0;
  };
  // One release height: its colour (0xRRGGBB), its points (the start point
  // first), and how many of them are catches on the bar.
  struct Series {
    std::uint32_t color = 0xFF0000;
    std::vector<Point> points{{kStartX, kStartY}};
    int length = 0;
  };

  static double clampKnobX(double x);
  // The knob's y for its (clamped) x: on a line of the ramp's slope.
  static double knobY(double x);
  // The ball's launch speed along the ramp for the knob at x (px/s).
  static double launchSpeed(double knobX);

  // The least-squares parabola through the points; none when they hold
  // fewer than three different x values (no parabola is fixed by them).
  static std::optional<Abc> getNiheCurABC(const std::vector<Point>& points);
  // The polyline of a drawn curve: (kStartX, kStartY), then (x, a + b·x + c·x²)
  // for x = kStartX … kCurveLastX, stopping before the first y below kCurveFloor.
  static std::vector<Point> curvePoints(const Abc& abc);
  // The curve of a series, or nothing when it holds fewer than two catches or its fit fails.
  static std::vector<Point> seriesCurve(const Series& series);
};

}  // namespace mech
