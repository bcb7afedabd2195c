/*
 * Follows a light ray off a mirror onto a ruler by cutting it with finite segments. Both legs use
 * the same helper, cut, and a miss on either leaves spotOnRuler empty, while trace still returns
 * the mirror hit when only the ruler is missed. No state is kept between calls.
 */
#include "mech/apparatus/torsionBalance/CavendishReading.h"

#include <cmath>

namespace mech::cavendishBalance {

namespace {

using Vec2 = CavendishReading::Vec2;

// Where the ray from `from` along `dir` crosses the segment through `c`
// along `axis` within `half` of c: the ray's length and the place along the segment.
std::optional<std::pair<double, double>> cut(Vec2 from, Vec2 dir, Vec2 c, Vec2 axis, double half) {
  const double den = dir.cross(axis);
  // A ray parallel to the segment gives no usable divisor.
  if (std::abs(den) < 1e-12) return std::nullopt;
  const Vec2 d = c - from;
  const double t = d.cross(axis) / den;
  const double s = d.cross(dir) / den;
  // Written as negated tests so that NaN is rejected too; a crossing behind the start or at it
  // does not count.
  if (!(t > 1e-9) || !(std::abs(s) <= half)) return std::nullopt;
  return std::pair{t, s};
}

}  // namespace

int CavendishReading::nearMark(Vec2 p) {
  const Vec2 marks[] = {kMark1, kMark2};
  for (int k = 0; k < 2; ++k) {
    const Vec2 d = p - marks[k];
    if (std::hypot(d.x, d.y) < kSnapRadius) return k;
  }
  return -1;
}

std::optional<CavendishReading::Path> CavendishReading::trace(Vec2 from, Vec2 dir, const Mirror& mirror,
                                                               const Screen& screen) {
  auto hit = cut(from, dir, mirror.centre, mirror.axis, mirror.halfLength);
  if (!hit) return std::nullopt;
  Path path;
  path.hit = from + dir * hit->first;
  const Vec2 n{-mirror.axis.y, mirror.axis.x};
  // The sign of n cancels, so both faces reflect: axis (0, 1) turns dir (1, 0) into (-1, 0).
  path.out = dir - n * (2 * dir.dot(n));
  if (auto end = cut(path.hit, path.out, screen.centre, screen.axis, screen.halfLength))
    path.spot = path.hit + path.out * end->first;
  return path;
}

std::optional<double> CavendishReading::spotOnRuler(Vec2 from, Vec2 dir, const Mirror& mirror,
                                                    const Screen& screen) {
  auto path = trace(from, dir, mirror, screen);
  if (!path || !path->spot) return std::nullopt;
  return (*path->spot - screen.centre).dot(screen.axis);
}

}  // namespace mech::cavendishBalance
