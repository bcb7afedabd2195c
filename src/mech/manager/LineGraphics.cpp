/*
 * Builds line art from pooled quads: circles, polygons and pen moves all end in drawLine, which
 * lays one quad along one segment. The first used_ entries of pool_ are the quads on show; clear()
 * detaches them and resets the count, so later lines reuse them in the same order. Style is read
 * as each segment is drawn, so lineStyle comes first.
 */
#include "mech/manager/LineGraphics.h"

#include <algorithm>
#include <cmath>

namespace mech {

using platform::display::Point;
using platform::display::Quad;

void LineGraphics::clear() {
  removeChildren();
  used_ = 0;
}

void LineGraphics::lineStyle(double thickness, std::uint32_t rgb, double alpha) {
  thickness_ = thickness;
  rgb_ = rgb;
  alpha_ = alpha;
}

void LineGraphics::moveTo(double x, double y) { pen_ = {x, y}; }

void LineGraphics::lineTo(double x, double y) {
  drawLine(pen_, {x, y});
  pen_ = {x, y};
}

void LineGraphics::drawCircle(double x, double y, double radius) {
  const double kPi = 3.14159265358979323846;
  // Radius 40 gives 251.3 / 8, rounded up to 32 pieces; radius 10 gives 8, raised to 12.
  int pieces = std::max(12, int(std::ceil(2 * kPi * radius / 8)));
  Point last{x + radius, y};
  for (int i = 1; i <= pieces; ++i) {
    double a = 2 * kPi * i / pieces;
    Point next{x + radius * std::cos(a), y + radius * std::sin(a)};
    drawLine(last, next);
    last = next;
  }
  pen_ = last;
}

void LineGraphics::drawPolygon(const std::vector<Point>& points) {
  if (points.size() < 2) return;
  for (std::size_t i = 0; i < points.size(); ++i) drawLine(points[i], points[(i + 1) % points.size()]);
  pen_ = points.front();
}

void LineGraphics::drawLine(const Point& a, const Point& b) {
  if (thickness_ <= 0) return;
  double dx = b.x - a.x, dy = b.y - a.y;
  double length = std::hypot(dx, dy);
  if (!std::isfinite(length)) return;
  std::shared_ptr<Quad> q;
  if (used_ < int(pool_.size())) {
    q = pool_[used_];
  } else {
    q = Quad::create(1, 1);
    q->setTouchable(false);
    pool_.push_back(q);
  }
  ++used_;
  // Lines overlap by half their width at each end, so corners close.
  q->readjustSize(length + thickness_, thickness_);
  // With the pivot half a thickness inside the quad's start, placing it at a leaves equal overhang
  // beyond a and b at any angle.
  q->setPivotX(thickness_ / 2);
  q->setPivotY(thickness_ / 2);
  q->setX(a.x);
  q->setY(a.y);
  q->setRotation(std::atan2(dy, dx));
  q->setColor(rgb_);
  q->setAlpha(alpha_);
  addChild(q);
}

}  // namespace mech
