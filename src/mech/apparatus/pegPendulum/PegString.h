#pragma once
// PegString: the geometry and readouts of the pendulum with a peg bar, free
// of the stage, in the apparatus's units (origin at the mount's centre, y
// down). The string hangs from (0, 16); while it is wrapped round the peg it
// swings from 16 units below the peg on what is left of its length, so the
// lowest point the ball can reach stays L + 16 below the origin.

#include <optional>
#include <string>

#include "mech/oscillator/PendulumControls.h"
#include "platform/display/Point.h"

namespace mech {

class PegString {
 public:
  using Point = platform::display::Point;
  static constexpr double kUnitsPerCm = PendulumControls::kUnitsPerCm;
  // The unwrapped base point; the string is tied 8 below it.
  static constexpr Point kBase{0, 8};
  static constexpr double kTieDrop = 8, kWrapDrop = 16;
  // How far right of the centre line a dragged bar's peg is kept, and how
  // near the centre line a dropped peg snaps onto it (units).
  static constexpr double kKeepClear = 282, kSnap = 10;
  // How far the peg always stays above the ball's centre (units).
  static constexpr double kClearance = 50;
  // The bar's reach of the crossing check to the right of the peg (units).
  static constexpr double kBarReach = 400;

  // The string length of a field of `cm` whole centimetres (units).
  static double length(int cm) { return cm * kUnitsPerCm; }

  // Where the string joint is tied on the frame and how long it may get,
  // for base point p: p + (0, 16) and L − |p| when wrapped, p + (0, 8) and L
  // when not. None when L is no longer than |p| (or L ≤ 0): the joint stays
  // as it was.
  struct Setting {
    Point anchor;
    double max = 0;
  };
  static std::optional<Setting> joint(double L, bool wrapped, const Point& p);

  // Whether the string from the base point to the ball's centre meets the
  // bar, taken as the segment from the peg 400 units to the right.
  static bool crosses(const Point& ball, const Point& peg);

  // How far (≤ 0, y down) the bar must move so that its peg stays 50 above
  // the centre of a ball of `radius` that lies under the bar.
  static double clearanceLift(const Point& ball, const Point& peg, double radius);

  // The x the bar's peg takes when a drag ends: the centre line (0) when the
  // peg was last within 10 units of it, else where the finger put it.
  static double droppedPegX(double lastOffset, double fingerPegX);
  // The deepest the bar may lie below the origin for a string of `cm` cm: 2 cm − 100.
  static double deepestBar(int cm) { return 2.0 * cm - 100; }

  // The running time "ss:cc" of `elapsedMs` whole milliseconds: seconds and
  // hundredths, each at least two digits, never three after the colon.
  static std::string clock(double elapsedMs);
};

}  // namespace mech
