#pragma once
// MomentumReading: the arithmetic of the momentum set-up, free of the stage:
// where the release catch may stand on the incline, the key of a
// configuration (the two masses and the catch), and the school check read
// off the record sheet. Both balls leave the end of the track at the same
// height and fall for the same time, so the horizontal distance from a
// ball's origin to its dot stands for its speed: m1·OP = m1·OM + m2·O'N.
//
// Units: apparatus units (y down), grams.

#include <string>

namespace mech {

struct MomentumReading {
  // The catch's x range on the incline, and the incline's slope (rad).
  static constexpr double kCatchMinX = -422, kCatchMaxX = -215;
  static constexpr double kCatchTopY = -230;
  static constexpr double kInclineAngle = 0.5253981633974483;
  // Ball 1's weld anchor, relative to the catch.
  static constexpr double kAnchorDx = 43, kAnchorDy = 14;
  // Sheet x of O (below the end of the track) and of O' (below the target ball).
  static constexpr double kOriginX = -278, kTargetOriginOffset = 34;

  // The catch's x kept on the incline.
  static double clampCatchX(double x);
  // The catch's y for a catch at x (on the incline).
  static double catchY(double x);
  // The configuration key: ball 1's mass, ball 2's mass and the catch's
  // rounded x, as text, joined ("155-300").
  static std::string configKey(double m1, double m2, double catchX);

  // Sheet positions of a configuration's marks (x only).
  struct Marks {
    double O = kOriginX, Oprime = kOriginX + kTargetOriginOffset;
    double P = 0, M = 0, N = 0;
  };
  // m1·OP, the momentum before the collision (distance for speed).
  static double before(double m1, const Marks& marks);
  // m1·OM + m2·O'N, the momentum after it.
  static double after(double m1, double m2, const Marks& marks);
  // |after / before − 1|; 1 when before is 0.
  static double mismatch(double m1, double m2, const Marks& marks);

  // The textbook head-on elastic collision of m1 at speed v on m2 at rest:
  // the speeds after (m1 may go on, m2 goes off).
  static double elasticIncidentSpeed(double m1, double m2, double v);
  static double elasticTargetSpeed(double m1, double m2, double v);
};

}  // namespace mech
