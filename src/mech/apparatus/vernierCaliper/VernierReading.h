#pragma once
// VernierReading: what the caliper reads for its vernier's zero standing d px
// from the main scale's zero (3 px a millimetre): the length rounded to the
// vernier's decimals, then cut down to a whole multiple of its least count
// (0.1, 0.05 or 0.02 mm), and the text the label and the magnifier show.
// Pure: no display and no body.

#include <string>

#include "mech/model/MechConst.h"

namespace mech {

struct VernierReading {
  // The vernier in use: precision 0, 1, 2 are 10, 20, 50 divisions; the
  // reading's type is precision + 1.
  static constexpr int kDivisions[3] = {10, 20, 50};
  static int divisions(int precision) { return kDivisions[clampPrecision(precision)]; }
  static int typeOf(int precision) { return clampPrecision(precision) + 1; }
  // Decimals shown: one for 10 divisions, two for 20 and 50.
  static int decimals(int precision) { return clampPrecision(precision) == 0 ? 1 : 2; }
  // Longer than any jaw opening; bounds what a bad input can make of the text.
  static constexpr double kMaxMm = 1e6;
  static int clampPrecision(int precision) { return precision < 0 ? 0 : precision > 2 ? 2 : precision; }

  struct Result {
    int type = 1;             // 1, 2, 3
    long hundredths = 0;      // the reading in hundredths of a millimetre
    std::string text;         // "12.36", without the unit
    std::string label() const { return text + "mm"; }
  };

  // d: px from the main zero along the scale; a length below zero reads 0.
  static Result read(double d, int precision);
  // The reading of `hundredths` on this vernier, as read() writes it.
  static Result of(long hundredths, int precision);
  // Whether a kept reading fits the vernier (a whole number of its least
  // counts) and an opening of d px (within half a millimetre).
  static bool fits(double hundredths, int precision, double d);
};

}  // namespace mech
