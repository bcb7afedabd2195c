/*
 * Turns a world's debug shapes into strokes on its own canvas: redraw() empties it, then hands
 * itself to the world as the sink for the draw methods.
 */
#include "mech/manager/DebugDrawView.h"

#include "platform/phys/World.h"

namespace mech {

using platform::phys::Vec2;

namespace {
constexpr double kLineWidth = 2;
constexpr double kPointSize = 6;
}  // namespace

void DebugDrawView::redraw(const platform::phys::World& world) {
  // Without this, each redraw would add to the strokes of the last.
  graphics().clear();
  world.debugDraw(*this);
}

void DebugDrawView::drawCircle(Vec2 center, double radius, std::uint32_t colour) {
  graphics().lineStyle(kLineWidth, colour);
  graphics().drawCircle(center.x, center.y, radius);
}

void DebugDrawView::drawPolygon(const std::vector<Vec2>& vertices, std::uint32_t colour) {
  graphics().lineStyle(kLineWidth, colour);
  std::vector<platform::display::Point> points;
  points.reserve(vertices.size());
  for (const Vec2& v : vertices) points.push_back({v.x, v.y});
  graphics().drawPolygon(points);
}

void DebugDrawView::drawSegment(Vec2 a, Vec2 b, std::uint32_t colour) {
  graphics().lineStyle(kLineWidth, colour);
  graphics().moveTo(a.x, a.y);
  graphics().lineTo(b.x, b.y);
}

void DebugDrawView::drawPoint(Vec2 p, std::uint32_t colour) {
  graphics().lineStyle(kPointSize, colour);
  // A stroke as long as it is wide, centred on p: x = 10 runs from 7 to 13.
  graphics().moveTo(p.x - kPointSize / 2, p.y);
  graphics().lineTo(p.x + kPointSize / 2, p.y);
}

}  // namespace mech
