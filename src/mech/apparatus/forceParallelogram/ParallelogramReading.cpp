#include "mech/apparatus/forceParallelogram/ParallelogramReading.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace mech {

using Vec2 = ParallelogramReading::Vec2;

namespace {
// No stroke inside the board is longer than its diagonal; the walk never
// takes more steps than this, whatever a reading says.
constexpr int kMaxSteps = 4096;

// The part [t0, t1] of the parameter range [0, length] of p + u t that lies
// in the board's square; false when none does.
bool clipRange(Vec2 p, Vec2 u, double length, double& t0, double& t1) {
  const double h = ParallelogramReading::kHalf;
  t0 = 0;
  t1 = length;
  const double start[2] = {p.x, p.y}, dir[2] = {u.x, u.y};
  for (int axis = 0; axis < 2; ++axis) {
    if (dir[axis] == 0) {
      if (start[axis] < -h || start[axis] > h) return false;
      continue;
    }
    double a = (-h - start[axis]) / dir[axis], b = (h - start[axis]) / dir[axis];
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
  }
  return t0 <= t1;
}
}  // namespace

ParallelogramReading::Pull ParallelogramReading::pull(Vec2 ring, Vec2 scaleAt, double f) {
  Pull p;
  p.f = std::isfinite(f) ? f : 0;
  const Vec2 d = scaleAt - ring;
  const double len = d.length();
  p.u = (std::isfinite(len) && len > 1e-9) ? d / len : Vec2{0, 0};
  p.start = ring;
  p.end = ring + p.u * (p.f * kLineSpace);
  p.add = true;
  return p;
}

Vec2 ParallelogramReading::resultantTip(const Pull& p1, const Pull& p2) {
  return p1.end + p2.u * (p2.f * kLineSpace);
}

double ParallelogramReading::resultant(const Pull& p1, const Pull& p2) {
  return (resultantTip(p1, p2) - p1.start).length() / kLineSpace;
}

std::vector<ParallelogramReading::Vec2> ParallelogramReading::placeLabels(const std::vector<Label>& labels) {
  std::vector<Vec2> at;
  at.reserve(labels.size());
  for (const Label& l : labels) {
    // Far enough along the arrow that the box clears its tip.
    const double beyond = l.fixed ? 0 : std::abs(l.dir.x) * l.w / 2 + std::abs(l.dir.y) * l.h / 2 + kLabelGap;
    at.push_back(l.tip + l.dir * beyond);
  }
  // Each pass moves every overlapping pair apart along the axis where they
  // overlap least, each by half (all of it for a fixed partner).
  for (int pass = 0; pass < 100; ++pass) {
    bool moved = false;
    for (std::size_t i = 0; i < labels.size(); ++i)
      for (std::size_t j = i + 1; j < labels.size(); ++j) {
        const Label &a = labels[i], &b = labels[j];
        if (a.fixed && b.fixed) continue;
        const Vec2 d = at[j] - at[i];
        const double ox = (a.w + b.w) / 2 + kLabelGap - std::abs(d.x);
        const double oy = (a.h + b.h) / 2 + kLabelGap - std::abs(d.y);
        if (ox <= 0 || oy <= 0) continue;
        Vec2 push = ox < oy ? Vec2{d.x < 0 ? -ox : ox, 0} : Vec2{0, d.y < 0 ? -oy : oy};
        if (d.x == 0 && d.y == 0) push = {0, oy};  // one on the other: stack them
        const double share = a.fixed || b.fixed ? 1 : 0.5;
        if (!a.fixed) at[i] = at[i] - push * share;
        if (!b.fixed) at[j] = at[j] + push * share;
        moved = true;
      }
    if (!moved) break;
  }
  return at;
}

std::string ParallelogramReading::shortest(double f) {
  std::string s = twoDecimals(f);
  if (s.find('.') != std::string::npos) {
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
  }
  return s == "-0" ? "0" : s;
}

std::string ParallelogramReading::twoDecimals(double f) {
  if (!std::isfinite(f)) f = 0;
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.2f", std::clamp(f, -1e9, 1e9));
  std::string s = buf;
  return s == "-0.00" ? "0.00" : s;
}

std::vector<ParallelogramReading::Segment> ParallelogramReading::stroke(Vec2 from, Vec2 to, bool dashed) {
  std::vector<Segment> out;
  const Vec2 d = to - from;
  const double length = d.length();
  if (!std::isfinite(length) || !std::isfinite(from.x) || !std::isfinite(from.y) || length <= 0) return out;
  const Vec2 u = d / length;
  double t0 = 0, t1 = 0;
  if (!clipRange(from, u, length, t0, t1)) return out;
  // Walk the whole units of the part inside; the pen lifts at the first of
  // them and, on a dashed line, on the first three units of every six.
  const double first = std::ceil(t0 - 1e-9);
  const int steps = int(std::min<double>(kMaxSteps, std::floor(t1 + 1e-9) - first));
  bool open = false;
  double runFrom = 0, runTo = 0;
  auto flush = [&] {
    if (open && runTo > runFrom) out.push_back({from + u * runFrom, from + u * runTo});
    open = false;
  };
  for (int k = 0; k <= steps; ++k) {
    const double i = first + k;
    const bool lift = k == 0 || (dashed && std::fmod(i, kDashPeriod) < kDashOn);
    if (lift) {
      flush();
      open = true;
      runFrom = runTo = i;
    } else {
      runTo = i;
    }
  }
  // A solid line reaches its end, so the arrowhead sits on it.
  if (!dashed && open && t1 >= length - 1e-9 && length > runTo) runTo = length;
  flush();
  return out;
}

std::vector<ParallelogramReading::Segment> ParallelogramReading::arrowHead(Vec2 tip, Vec2 u) {
  std::vector<Segment> out;
  if (u.lengthSquared() == 0) return out;
  for (double turn : {7 * std::numbers::pi / 6, -7 * std::numbers::pi / 6}) {
    const Vec2 dir = u.rotated(turn);
    auto barb = stroke(tip, tip + dir * kBarb, false);
    out.insert(out.end(), barb.begin(), barb.end());
  }
  return out;
}

std::vector<ParallelogramReading::Segment> ParallelogramReading::arrow(Vec2 from, Vec2 to) {
  auto out = stroke(from, to, false);
  const Vec2 d = to - from;
  const double len = d.length();
  if (std::isfinite(len) && len > 0) {
    auto head = arrowHead(to, d / len);
    out.insert(out.end(), head.begin(), head.end());
  }
  return out;
}

}  // namespace mech
