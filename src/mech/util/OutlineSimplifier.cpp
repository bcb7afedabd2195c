#include "mech/util/OutlineSimplifier.h"

#include <utility>

namespace mech {

using platform::phys::Vec2;

namespace {
// Squared distance from p to the segment ab (no square root: only compared).
double distance2ToSegment(const Vec2& p, const Vec2& a, const Vec2& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  const double ex = p.x - (a.x + t * dx), ey = p.y - (a.y + t * dy);
  return ex * ex + ey * ey;
}
}  // namespace

std::vector<Vec2> OutlineSimplifier::simplify(const std::vector<Vec2>& outline, double tolerance,
                                              std::size_t mostKept) {
  const std::size_t n = outline.size();
  if (n < 3) return outline;
  const double tolerance2 = tolerance * tolerance;
  std::vector<bool> keep(n, false);
  keep.front() = keep.back() = true;
  std::size_t kept = 2;
  std::vector<std::pair<std::size_t, std::size_t>> spans{{0, n - 1}};
  while (!spans.empty()) {
    const auto [from, to] = spans.back();
    spans.pop_back();
    double farthest = -1;
    std::size_t at = from;
    for (std::size_t i = from + 1; i < to; ++i) {
      const double d = distance2ToSegment(outline[i], outline[from], outline[to]);
      if (d > farthest) {
        farthest = d;
        at = i;
      }
    }
    if (farthest <= tolerance2) continue;
    // Past the cap the answer is refused anyway: stop rather than split on.
    if (++kept > mostKept) return outline;
    keep[at] = true;
    spans.emplace_back(from, at);
    spans.emplace_back(at, to);
  }
  std::vector<Vec2> out;
  out.reserve(kept);
  for (std::size_t i = 0; i < n; ++i)
    if (keep[i]) out.push_back(outline[i]);
  return out;
}

std::vector<Vec2> OutlineSimplifier::forBody(std::vector<Vec2> outline) {
  if (outline.size() <= kSimplifyAbove) return outline;
  return simplify(outline, kTolerance, kMaxCorners);
}

}  // namespace mech
