#pragma once
// TubeColumn: the mercury column of the Torricelli tube as pure geometry, in
// the apparatus's units (px, y down, angles in radians, clockwise positive).
// The full tube's column is kFull px long; in the opened tube 0.76 of it
// stands for the 76 cm that the air holds up, so one cm is kFull / 100 px.
// In the trough the column keeps that vertical height whatever the tilt and
// grows along the tube as 1/cos of it; lifted out, the column keeps its
// length along the tube and its vertical height shrinks with the tilt.

#include "platform/display/Point.h"

namespace mech {

struct TubeColumn {
  static constexpr double kFull = 420;         // hs: the full column's length
  static constexpr double kShare = 0.76;       // 76 of the tube's 100 cm
  static constexpr double kMask = 323;         // the opened column's clip height
  static constexpr double kMaxTilt = 0.5235987755982988;  // π/6
  static constexpr double kBodyHeight = 436;  // the tube picture
  static constexpr double kLiftOut = kFull / 2 + 50;      // farther: the tube leaves the trough

  // Where the meniscus stands and how the clip is set for a tilt.
  struct Pose {
    double meniscusY = 0;       // along the tube from its open end
    double meniscusScaleX = 1;  // stretched so it still spans the tilted tube
    double meniscusTurn = 0;    // kept level
    double maskHeight = kMask;
  };

  // The angle of a touch at `p` about a pivot `k` above the frame's origin,
  // from the frame's +y axis, in (−π, π].
  static double touchAngle(platform::display::Point p, double k);
  static double clampTilt(double a);
  static Pose inTrough(double a);
  static Pose liftedOut(double a);
  // The column's vertical height in the trough, in cm; 76 at any tilt.
  static double verticalCm(double a);
  // The column's length along the tube in the trough, in cm.
  static double lengthCm(double a);
  // A release of the carried tube dips it: inside the box over the trough
  // and standing upside down.
  static bool dips(platform::display::Point assembly, double groupRotation);
};

}  // namespace mech
