#include "mech/manager/DebugDrawView.h"

#include "platform/phys/World.h"

namespace mech {

using platform::phys::Vec2;

namespace {
constexpr double kLineWidth = 2;
constexpr double kPointSize = 6;
}  // namespace

void DebugDrawView::redraw(const platform::phys::World& world) {
  clear();
  world.debugDraw(*this);
}

void DebugDrawView::drawCircle(Vec2 center, double radius, std::uint32_t colour) {
  lineStyle(kLineWidth, colour);
  LineGraphics::drawCircle(center.x, center.y, radius);
}

void DebugDrawView::drawPolygon(const std::vector<Vec2>& vertices, std::uint32_t colour) {
  lineStyle(kLineWidth, colour);
  std::vector<platform::display::Point> points;
  points.reserve(vertices.size());
  for (const Vec2& v : vertices) points.push_back({v.x, v.y});
  LineGraphics::drawPolygon(points);
}

void DebugDrawView::drawSegment(Vec2 a, Vec2 b, std::uint32_t colour) {
  lineStyle(kLineWidth, colour);
  drawLine({a.x, a.y}, {b.x, b.y});
}

void DebugDrawView::drawPoint(Vec2 p, std::uint32_t colour) {
  lineStyle(kPointSize, colour);
  drawLine({p.x - kPointSize / 2, p.y}, {p.x + kPointSize / 2, p.y});
}

}  // namespace mech
