#pragma once
// SlideReadout: what the slope and plane shows between its start and end
// lines: the distance in whole millimetres (3 units a millimetre, halves
// rounded up), where its 130-wide label stands, and the two pieces of the
// dimension line either side of the label, drawn only when the lines are
// more than 100 units apart. All x in the apparatus's own units.

#include <string>
#include <utility>
#include <vector>

namespace mech {

struct SlideReadout {
  static constexpr double kUnitsPerMm = 3;
  static constexpr double kLabelWidth = 130;
  // The dimension line is drawn only beyond this gap between the lines.
  static constexpr double kShortestDimension = 100;

  // |floor((end - start) / 3 + 0.5)| mm.
  static long distanceMm(double startX, double endX);
  // "<distance>mm".
  static std::string text(double startX, double endX);
  // The label's left edge: 50 left of the middle between the lines.
  static double labelX(double startX, double endX);
  // The pieces (from x, to x) of the dimension line; none for close lines.
  static std::vector<std::pair<double, double>> dimension(double startX, double endX);
};

}  // namespace mech
