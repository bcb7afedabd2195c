#pragma once
// ConicalModel: the closed formulas of the conical pendulum, apart from its
// pictures. Apparatus units, y down: the string hangs from (0, 15), the ball
// rests at (0, 250) and is dragged on a circle of radius 250 about the
// origin; the period is that of a 2 m string at the cone angle the drag
// sets, under 9.8 m/s², counted in experiment milliseconds.

#include <string>

#include "platform/display/Point.h"

namespace mech {

class ConicalModel {
 public:
  using Point = platform::display::Point;

  static constexpr double kPivotY = 15;          // the string's upper end
  static constexpr double kOriginY = 250;        // the ball's rest y and drag radius
  static constexpr double kLength = 2;           // string, m (shown as 200 cm)
  static constexpr double kCmPerM = 100;
  static constexpr double kMaxX = 170;           // largest horizontal drag offset
  static constexpr double kDepth = 110;          // depth offset = 110 × x / 215
  static constexpr double kDepthSpan = 215;
  static constexpr double kPlateProbe = 40;      // Q.x = ball x + 40 sin θ

  // The ball's place for a drag to horizontal offset x (clamped to ±170).
  static Point dragPoint(double x);
  // The cone angle of a ball at `ball`: positive right of the axis (radians).
  static double angleOf(const Point& ball);
  // Seconds for one revolution at cone angle theta: 2π √(L cos θ / g).
  static double period(double theta);
  // The depth offset of the run released at horizontal offset x.
  static double depthOf(double x) { return kDepth * x / kDepthSpan; }
  // The ball's place `elapsedMs` after a release at (currentX, depth) with
  // the given period; the ball's scale is its y / 250.
  static Point runPoint(double currentX, double depth, double elapsedMs, double periodS);
  // Full revolutions after `elapsedMs`.
  static int revolutions(double elapsedMs, double periodS);

  // Readout texts: "SS:HH" of the elapsed time rounded to hundredths; the
  // angle "25.03°  tanθ=0.47"; the radius "R=93" (cm).
  static std::string timeText(double elapsedMs);
  static std::string angleText(double theta);
  static std::string radiusText(double theta);
};

}  // namespace mech
