#include "mech/apparatus/beaker/WaterLine.h"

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
  if (!std::isfinite(height)) return;
  height_ = height;
  draw();
}

void WaterLine::draw() {
  auto& g = graphics();
  g.clear();
  // A column lower than its corners still draws as a low bowl.
  const double h = std::max(height_, 0.0), w = width_ / 2, r = std::min(radius_, w);
  // A black tint stands for clear water; on the dark bench it could not be
  // seen, so clear water is drawn in a pale water blue.
  const bool clear = colour_ == 0x000000;
  g.beginFill(clear ? kClearWater : colour_, clear ? std::max(alpha_, kClearAlpha) : alpha_);
  g.moveTo(-w, -h);
  g.lineTo(-w, -std::min(r, h));
  g.curveTo(-w, 0, -w + r, 0);
  g.lineTo(w - r, 0);
  g.curveTo(w, 0, w, -std::min(r, h));
  g.lineTo(w, -h);
  g.lineTo(-w, -h);
  g.endFill();
}

}  // namespace mech
