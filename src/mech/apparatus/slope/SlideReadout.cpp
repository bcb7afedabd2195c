/*
 * Pure arithmetic on two x positions; the label's left edge from labelX also fixes the gap in the
 * dimension line.
 */
#include "mech/apparatus/slope/SlideReadout.h"

#include <algorithm>
#include <cmath>

namespace mech {

long SlideReadout::distanceMm(double startX, double endX) {
  // Rounding comes before the sign is dropped, so a gap of 4.5 gives 2 and one of -4.5 gives 1.
  return std::labs(long(std::floor((endX - startX) / kUnitsPerMm + 0.5)));
}

std::string SlideReadout::text(double startX, double endX) { return std::to_string(distanceMm(startX, endX)) + "mm"; }

double SlideReadout::labelX(double startX, double endX) { return (startX + endX) / 2 - 50; }

std::vector<std::pair<double, double>> SlideReadout::dimension(double startX, double endX) {
  if (!(std::abs(endX - startX) > kShortestDimension)) return {};
  const double left = std::min(startX, endX), right = std::max(startX, endX), at = labelX(startX, endX);
  return {{left + 1, at}, {at + kLabelWidth, right}};
}

}  // namespace mech
