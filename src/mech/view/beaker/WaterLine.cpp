/*
 * Draws a filled column with rounded lower corners, its origin at the middle of the bottom edge,
 * and redraws it whole when the height changes.
 */
#include "mech/view/beaker/WaterLine.h"

#include <algorithm>
#include <cmath>

namespace mech {

std::shared_ptr<WaterLine> WaterLine::create(std::uint32_t colour, double alpha, double width, double height,
                                             double radius) {
  return std::shared_ptr<WaterLine>(new WaterLine(colour, alpha, width, height, radius));
}

WaterLine::WaterLine(std::uint32_t colour, double alpha, double width, double height, double radius)
    : colour_(colour), alpha_(alpha), width_(width), height_(height), radius_(radius) {
  draw();
}

void WaterLine::changeH(double height) {
  // A NaN or infinite height leaves the last drawing in place.
  if (!std::isfinite(height)) return;
  height_ = height;
  draw();
}

void WaterLine::draw() {
  auto& g = graphics();
  g.clear();
  // A column lower than its corners still draws as a low bowl.
  const double h = std::max(height_, 0.0), w = width_ / 2, r = std::min(radius_, w);
  g.beginFill(colour_, alpha_);
  g.moveTo(-w, -h);
  // The corner's rise is capped by the height and its run by half the width: width 100, height 12
  // and radius 20 curve from (-50, -12) to (-30, 0).
  g.lineTo(-w, -std::min(r, h));
  g.curveTo(-w, 0, -w + r, 0);
  g.lineTo(w - r, 0);
  g.curveTo(w, 0, w, -std::min(r, h));
  g.lineTo(w, -h);
  g.lineTo(-w, -h);
  g.endFill();
}

}  // namespace mech
