#pragma once
// MicrometerScrew: the screw micrometer's opening as a count of 0.002 mm
// units (500 a millimetre, pitch 0.5 mm = 250 units a turn), what the
// thimble and the ratchet do to it, where the spindle then stands (3 px a
// millimetre, so 0.006 px a unit), and the thimble scale's shift. Pure: the
// micrometer turns it, applies the offset to its spindle and reports back
// where the spindle really is.

#include <string>

#include "mech/model/MechConst.h"

namespace mech {

struct MicrometerScrew {
  static constexpr double kUnitsPerMm = 500;
  static constexpr double kPxPerUnit = MechConst::SCALE_SPACE / kUnitsPerMm;  // 0.006
  static constexpr double kThimbleStep = 12;                                  // 0.024 mm
  static constexpr double kOpenLimit = 8000;                                  // 16 mm
  static constexpr double kUnitsPerTurn = 250;
  // The spindle lags behind its target by more than this (px) only when a body stops it.
  static constexpr double kStopTolerance = 1e-7;

  double count = 0;
  bool locked = false;

  // A thimble step; false when the count did not change (locked or at a limit).
  bool thimble(bool open);
  // A ratchet step; false when the count did not change.
  bool ratchet(bool open);
  // The spindle's and thimble's shift from closed (px).
  double offset() const { return count * kPxPerUnit; }
  // Told where the spindle stands (px from closed) after the count moved it:
  // when it lags behind its target by more than one thimble step's travel,
  // a body stops it: the count follows the spindle, kept that step's travel
  // inside the body so that the next step closing is seen as stopped too,
  // and false is returned.
  bool follow(double spindleOffset);
  // The units shown: the count while the spindle is free; while it touches
  // a body, the gap between anvil and spindle faces as the spindle's place
  // says (px from closed) plus the faces' overlap with the body (px), to the
  // nearest unit, so a clamped body reads its own width and not the
  // target's one step inside it.
  double shownUnits(bool touching, double spindleOffset, double overlap) const;
  // units / 500 with three decimals, a blank and "mm": "0.024 mm".
  static std::string text(double units);
  std::string text() const { return text(count); }
  // The thimble scale's shift: −(p mod 250), the remainder taking p's sign.
  static double thimbleShift(double p);
  // The thimble division (0..49) on the index line for count p ≥ 0.
  static int divisionOnIndex(double p);
  // A count from a record: finite, within 0 and the largest the thimble can reach.
  static double clampCount(double p);
};

}  // namespace mech
