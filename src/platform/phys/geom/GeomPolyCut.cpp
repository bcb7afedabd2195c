// Cutting a simple outline along a line or a bounded segment.
//
// Vertices are sorted to the two sides of the line; one lying exactly on it
// counts as lying on its left, as if the line were moved a hair to the
// right. Then every edge whose ends lie on different sides crosses the line
// once, and along the line the crossings alternate between entering and
// leaving the outline: crossings 0-1, 2-3, … bound the stretches (chords)
// inside it. The chords kept are split along; the pieces are traced by
// walking the outline and jumping across a chord at each of its ends.

#include <algorithm>
#include <cmath>

#include "platform/phys/geom/GeomPoly.h"
#include "platform/phys/geom/PolyMath.h"

namespace platform::phys::geom {

namespace {

struct Crossing {
  std::size_t edge;  // the edge from vertex `edge` to the next
  Vec2 point;
  double along;  // 0 at the cut's start, 1 at its end
};

}  // namespace

std::vector<GeomPoly> GeomPoly::cut(Vec2 start, Vec2 end, bool boundedStart, bool boundedEnd) const {
  std::vector<Vec2> v = cleanVertices();
  Validity validity = GeomPoly(v).validity();
  if (validity == Validity::Degenerate || validity == Validity::SelfIntersecting) return {};
  if (detail::signedArea(v) < 0) std::reverse(v.begin(), v.end());
  const Vec2 dir = end - start;
  const double len2 = dir.lengthSquared();
  if (!(len2 > 0) || !std::isfinite(len2)) return {GeomPoly(std::move(v))};

  const std::size_t n = v.size();
  std::vector<double> side(n);
  for (std::size_t i = 0; i < n; ++i) side[i] = cross(dir, v[i] - start);
  std::vector<Crossing> crossings;
  for (std::size_t i = 0; i < n; ++i) {
    double s = side[i], t = side[(i + 1) % n];
    if ((s >= 0) == (t >= 0)) continue;
    Vec2 p = lerp(v[i], v[(i + 1) % n], s / (s - t));
    crossings.push_back({i, p, dot(p - start, dir) / len2});
  }
  std::sort(crossings.begin(), crossings.end(),
            [](const Crossing& a, const Crossing& b) { return a.along < b.along; });

  // For each edge, the crossing on it that ends a kept chord (at most one),
  // and for each such crossing the edge at the chord's other end.
  std::vector<int> partnerEdge(n, -1);
  std::vector<Vec2> crossingAt(n);
  bool any = false;
  for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
    const Crossing &a = crossings[k], &b = crossings[k + 1];
    if (boundedStart && (a.along < 0 || b.along < 0)) continue;
    if (boundedEnd && (a.along > 1 || b.along > 1)) continue;
    partnerEdge[a.edge] = static_cast<int>(b.edge);
    partnerEdge[b.edge] = static_cast<int>(a.edge);
    crossingAt[a.edge] = a.point;
    crossingAt[b.edge] = b.point;
    any = true;
  }
  if (!any) return {GeomPoly(std::move(v))};

  // Walk: from a vertex along the outline; at a chord's end reached along an
  // edge, cross the chord and go on along the edge that holds its other end.
  std::vector<bool> used(n, false);
  std::vector<GeomPoly> out;
  for (std::size_t first = 0; first < n; ++first) {
    if (used[first]) continue;
    std::vector<Vec2> piece;
    std::size_t i = first;
    do {
      used[i] = true;
      piece.push_back(v[i]);
      if (partnerEdge[i] >= 0) {
        const std::size_t other = static_cast<std::size_t>(partnerEdge[i]);
        piece.push_back(crossingAt[i]);
        piece.push_back(crossingAt[other]);
        i = (other + 1) % n;
      } else {
        i = (i + 1) % n;
      }
    } while (i != first && piece.size() <= 3 * n);
    GeomPoly p(detail::clean(piece));
    if (!p.isDegenerate()) out.push_back(std::move(p));
  }
  return out;
}

}  // namespace platform::phys::geom
