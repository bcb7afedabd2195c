#include "mech/util/OutlineSimplifier.h"

#include <algorithm>
#include <cstdint>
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
  std::vector<bool> keep;
  std::size_t kept = 0;
  enum class Ended { Done, OverCap, OverBudget };
  // Splits the given spans until every dropped point is within the
  // tolerance, or more than mostKept points are kept, or more than `budget`
  // distances have been measured.
  const auto run = [&](std::vector<std::pair<std::size_t, std::size_t>> spans, std::size_t budget) {
    std::size_t measured = 0;
    while (!spans.empty()) {
      const auto [from, to] = spans.back();
      spans.pop_back();
      if (to - from < 2) continue;
      measured += to - from - 1;
      if (measured > budget) return Ended::OverBudget;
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
      if (++kept > mostKept) return Ended::OverCap;
      keep[at] = true;
      spans.emplace_back(from, at);
      spans.emplace_back(at, to);
    }
    return Ended::Done;
  };
  const auto start = [&](const std::vector<std::size_t>& ends) {
    keep.assign(n, false);
    kept = 0;
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    for (std::size_t k = 0; k < ends.size(); ++k) {
      if (!keep[ends[k]]) ++kept;
      keep[ends[k]] = true;
      if (k + 1 < ends.size()) spans.emplace_back(ends[k], ends[k + 1]);
    }
    // Later spans first off the stack: the outline is walked from its start.
    std::reverse(spans.begin(), spans.end());
    return spans;
  };
  // An outline whose splits fall one point at a time (deep zigzags) costs
  // the square of its length: past a budget of a few passes over it, it is
  // split again in runs of kRun points, each ending kept, which bounds the
  // work by kRun for every point kept.
  constexpr std::size_t kPasses = 64, kRun = 2048;
  Ended ended = run(start({0, n - 1}), kPasses * n);
  if (ended == Ended::OverBudget) {
    std::vector<std::size_t> ends;
    for (std::size_t e = 0; e < n - 1; e += kRun) ends.push_back(e);
    ends.push_back(n - 1);
    ended = run(start(ends), SIZE_MAX);
  }
  if (ended != Ended::Done || kept > mostKept) return outline;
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
