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
