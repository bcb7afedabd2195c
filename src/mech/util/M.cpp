/*
 * Plane geometry, with a few helpers for colours, rounding and identifiers. Nearly all of it is
 * pure calculation on the arguments; only the random colour and the unique identifier draw on
 * state outside them. Directions go through atan2 and come out in degrees, while rotations take
 * radians, so a returned angle must pass through toHu before it is used to turn a point.
 * Degenerate lines are caught before a division by their length.
 */
#include "mech/util/M.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Context.h"
#include "platform/core/Random.h"
#include "platform/display/DisplayObjectContainer.h"

namespace mech {
namespace {

struct MState {
  std::uint64_t uniqueCount = 0;
};
MState& state() { return platform::core::Context::current().instance<MState>(); }

// Positive when b lies clockwise of a as seen from o on the screen, negative on the other side, 0
// when the three are on one line.
double cross(const M::Point& o, const M::Point& a, const M::Point& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// q lies within the bounding box of segment p-r (for collinear points).
bool onSegment(const M::Point& p, const M::Point& q, const M::Point& r) {
  return std::min(p.x, r.x) <= q.x && q.x <= std::max(p.x, r.x) && std::min(p.y, r.y) <= q.y &&
         q.y <= std::max(p.y, r.y);
}

int sign(double v) { return (v > 0) - (v < 0); }

}  // namespace

double M::getPointLen(const Point& a, const Point& b) { return std::hypot(b.x - a.x, b.y - a.y); }

double M::getXYLen(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

double M::toHu(double degrees) { return degrees * std::numbers::pi / 180; }

double M::toAngle(double radians) { return radians * 180 / std::numbers::pi; }

double M::getAngleP(const Point& p, const Point& o) { return toAngle(std::atan2(p.y - o.y, p.x - o.x)); }

// The points swap places because getAngleP takes the far point first and the origin second.
double M::atan(const Point& p1, const Point& p2) { return getAngleP(p2, p1); }

double M::getAngleP1(const Point& u, const Point& v) {
  // Cross over dot product: both carry the same factor of the two lengths, so the vectors need not
  // be unit length. From (1, 0) to (0, 1) this is atan2(1, 0), or 90.
  return toAngle(std::atan2(u.x * v.y - u.y * v.x, u.x * v.x + u.y * v.y));
}

M::Point M::rotaPointFromP(const Point& p, const Point& c, double a) {
  double dx = p.x - c.x, dy = p.y - c.y, cs = std::cos(a), sn = std::sin(a);
  return {c.x + dx * cs - dy * sn, c.y + dx * sn + dy * cs};
}

M::Point M::rotaPoint(const Point& p, double a) { return rotaPointFromP(p, {0, 0}, a); }

M::Point M::getCenP(const Point& a, const Point& b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

M::Point M::getXianDianByDis(double dist, bool toward, const Point& p1, const Point& p2) {
  double len = getPointLen(p1, p2);
  if (len == 0) return p1;
  // The distance is not limited to the segment: from (0, 0) towards (10, 0), 15 gives (15, 0), and
  // 4 away from it gives (-4, 0).
  double k = (toward ? dist : -dist) / len;
  return {p1.x + (p2.x - p1.x) * k, p1.y + (p2.y - p1.y) * k};
}

M::Point M::getXianDuanGaoXianDian(const Point& p, const Point& q, double h, bool side) {
  double len = getPointLen(p, q);
  if (len == 0) return p;
  double ux = (q.x - p.x) / len, uy = (q.y - p.y) / len;
  // (ux, uy) turned by +90° with the rotation formula is (-uy, ux).
  double k = side ? h : -h;
  // For p (0, 0), q (10, 0) and h 3, side true gives (0, 3), below the line on the screen.
  return {p.x - uy * k, p.y + ux * k};
}

M::Point M::getGaoDianFrom3Dian(const Point& p, const Point& a, const Point& b) {
  double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
  if (len2 == 0) return a;
  // The foot's position along a-b as a fraction, not clamped, so it may lie beyond either end. For
  // p (3, 4), a (0, 0), b (10, 0) it is 30 / 100 = 0.3, giving (3, 0).
  double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2;
  return {a.x + dx * t, a.y + dy * t};
}

M::Point M::getDuiDianP(const Point& c, const Point& a, const Point& b) {
  return {a.x + b.x - c.x, a.y + b.y - c.y};
}

bool M::checkJPIsInABCD(const Point& a, const Point& b, const Point& c, const Point& d) {
  int d1 = sign(cross(c, d, a)), d2 = sign(cross(c, d, b));
  int d3 = sign(cross(a, b, c)), d4 = sign(cross(a, b, d));
  // A proper crossing: each segment's ends lie strictly on opposite sides of the other's line. A
  // zero sign means an end lies on that line, and the bounding box then decides whether it is
  // within the segment.
  if (d1 * d2 < 0 && d3 * d4 < 0) return true;
  return (d1 == 0 && onSegment(c, a, d)) || (d2 == 0 && onSegment(c, b, d)) ||
         (d3 == 0 && onSegment(a, c, b)) || (d4 == 0 && onSegment(a, d, b));
}

bool M::checkPolygonPointArr2(const Point& p, const std::vector<Point>& verts) {
  bool inside = false;
  for (std::size_t i = 0, j = verts.size() - 1; i < verts.size(); j = i++) {
    const Point &vi = verts[i], &vj = verts[j];
    // Counts edges crossed to the right of p. The strict comparison on both ends counts a corner
    // shared by two edges consistently, and skips level edges, so the division never meets a zero
    // height.
    if ((vi.y > p.y) != (vj.y > p.y) && p.x < (vj.x - vi.x) * (p.y - vi.y) / (vj.y - vi.y) + vi.x)
      inside = !inside;
  }
  return inside;
}

M::Rectangle M::getPArrRect(const std::vector<Point>& points) {
  if (points.empty()) return {};
  double l = points[0].x, t = points[0].y, r = l, b = t;
  for (const Point& p : points) {
    l = std::min(l, p.x), r = std::max(r, p.x);
    t = std::min(t, p.y), b = std::max(b, p.y);
  }
  return {l, t, r - l, b - t};
}

M::Point M::getSPPoint(const platform::display::DisplayObject& obj) { return {obj.x(), obj.y()}; }

std::vector<std::shared_ptr<platform::display::DisplayObject>> M::getAllChildren(
    const platform::display::DisplayObjectContainer& container) {
  return container.children();
}

std::uint32_t M::generateFromRGBComponent(const std::array<int, 3>& rgb) {
  // Components are not clamped: a green of 256 would spill into red. [255, 128, 0] gives 0xFF8000.
  return (std::uint32_t(rgb[0]) << 16) | (std::uint32_t(rgb[1]) << 8) | std::uint32_t(rgb[2]);
}

std::uint32_t M::getRandColor() {
  return std::uint32_t(platform::core::Random::instance().uniformInt(0, 0xFFFFFF));
}

double M::getNumJie(double value, int digits) {
  double scale = std::pow(10.0, digits);
  // Adding a half and flooring sends negative halves upwards, where std::round would go away from
  // zero: -0.25 to one digit becomes -2.5, then -2, then -0.2.
  return std::floor(value * scale + 0.5) / scale;
}

// Counts before converting, so the first text is "1". The counter belongs to the Context and
// starts over with a new one.
std::string M::getUniqueID() { return std::to_string(++state().uniqueCount); }

}  // namespace mech
