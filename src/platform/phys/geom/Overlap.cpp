#include "platform/phys/geom/Overlap.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/phys/geom/PolyMath.h"

namespace platform::phys::geom {

namespace {

// Area and first moment (∫ p dA) of a region, summed piece by piece.
struct Moments {
  double area = 0;
  Vec2 moment;
  void addTriangle(Vec2 o, Vec2 p, Vec2 q) {  // signed, corners o, p, q
    double a = cross(p - o, q - o) / 2;
    area += a;
    moment += (o + p + q) * (a / 3);
  }
  Overlap result(Vec2 offset = {}) const {
    if (!(std::fabs(area) > 0)) return {};
    return {std::fabs(area), offset + moment / area};
  }
};

}  // namespace

Overlap Overlap::ofPolygon(const std::vector<Vec2>& polygon) {
  if (polygon.size() < 3) return {};
  Moments m;
  const Vec2 o = polygon[0];
  for (std::size_t i = 1; i + 1 < polygon.size(); ++i) m.addTriangle({}, polygon[i] - o, polygon[i + 1] - o);
  return m.result(o);
}

std::vector<Vec2> Overlap::clipConvex(const std::vector<Vec2>& subject, const std::vector<Vec2>& clip) {
  if (subject.size() < 3 || clip.size() < 3) return {};
  std::vector<Vec2> edges = clip;
  if (detail::signedArea(edges) < 0) std::reverse(edges.begin(), edges.end());
  std::vector<Vec2> poly = subject, out;
  for (std::size_t i = 0; i < edges.size() && !poly.empty(); ++i) {
    const Vec2 e0 = edges[i], e = edges[(i + 1) % edges.size()] - e0;
    out.clear();
    for (std::size_t k = 0; k < poly.size(); ++k) {
      const Vec2 p = poly[k], q = poly[(k + 1) % poly.size()];
      const double sp = cross(e, p - e0), sq = cross(e, q - e0);
      if (sp >= 0) out.push_back(p);
      if ((sp >= 0) != (sq >= 0)) out.push_back(lerp(p, q, sp / (sp - sq)));
    }
    poly.swap(out);
  }
  if (poly.size() < 3) return {};
  if (detail::signedArea(poly) < 0) std::reverse(poly.begin(), poly.end());
  return poly;
}

Overlap Overlap::ofConvexPolygons(const std::vector<Vec2>& a, const std::vector<Vec2>& b) {
  return ofPolygon(clipConvex(a, b));
}

Overlap Overlap::ofCirclePolygon(Vec2 centre, double radius, const std::vector<Vec2>& polygon) {
  if (polygon.size() < 3 || !(radius > 0)) return {};
  const double r2 = radius * radius;
  Moments m;
  // Sum over the edges of the circle's overlap with the triangle (centre,
  // edge start, edge end), signed by the edge's turn around the centre: the
  // parts of an edge inside the circle give triangles, the parts outside
  // give circular sectors.
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const Vec2 p = polygon[i] - centre, d = polygon[(i + 1) % polygon.size()] - polygon[i];
    double ts[4] = {0, 0, 0, 1};
    int count = 1;
    const double a = d.lengthSquared(), b = dot(p, d), c = p.lengthSquared() - r2;
    const double disc = b * b - a * c;
    if (a > 0 && disc > 0) {
      const double s = std::sqrt(disc);
      for (double t : {(-b - s) / a, (-b + s) / a})
        if (t > 0 && t < 1) ts[count++] = t;
    }
    ts[count++] = 1;
    for (int k = 0; k + 1 < count; ++k) {
      const Vec2 P = p + d * ts[k], Q = p + d * ts[k + 1];
      if (((P + Q) / 2).lengthSquared() <= r2) {
        m.addTriangle({}, P, Q);
        continue;
      }
      const double lp = P.length(), lq = Q.length();
      if (lp == 0 || lq == 0) continue;
      const Vec2 up = P / lp, uq = Q / lq;
      const double sweep = std::atan2(cross(up, uq), dot(up, uq));
      m.area += r2 * sweep / 2;
      // ∫ over the sector of (x, y) dA = r³/3 · (sin β − sin α, cos α − cos β).
      m.moment += Vec2(uq.y - up.y, up.x - uq.x) * (r2 * radius / 3);
    }
  }
  return m.result(centre);
}

Overlap Overlap::ofCircles(Vec2 centreA, double radiusA, Vec2 centreB, double radiusB) {
  if (!(radiusA > 0) || !(radiusB > 0)) return {};
  const double d = distance(centreA, centreB);
  if (d >= radiusA + radiusB) return {};
  if (d <= std::fabs(radiusA - radiusB)) {
    const bool aSmaller = radiusA <= radiusB;
    const double r = aSmaller ? radiusA : radiusB;
    return {std::numbers::pi * r * r, aSmaller ? centreA : centreB};
  }
  const Vec2 u = (centreB - centreA) / d;
  // The common chord lies at distance x from A's centre along u.
  const double x = (d * d + radiusA * radiusA - radiusB * radiusB) / (2 * d);
  // Segment of a circle of radius r beyond a chord at signed distance s from
  // its centre: area and the distance of its centre from the circle's.
  auto segment = [](double r, double s, double& area, double& dist) {
    s = std::clamp(s, -r, r);
    const double h = std::sqrt(std::max(0.0, r * r - s * s));
    area = r * r * std::acos(s / r) - s * h;
    dist = area > 0 ? 2 * h * h * h / (3 * area) : s;
  };
  double areaA, distA, areaB, distB;
  segment(radiusA, x, areaA, distA);      // A's part towards B
  segment(radiusB, d - x, areaB, distB);  // B's part towards A
  const double area = areaA + areaB;
  if (!(area > 0)) return {};
  const Vec2 c = (centreA + u * distA) * areaA + (centreB - u * distB) * areaB;
  return {area, c / area};
}

}  // namespace platform::phys::geom
