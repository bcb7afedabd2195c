/*
 * Follows the beam by ray and segment geometry, keeping no state between calls. deskPath places
 * the pen's tip and both mirrors and hands them to trace, which finds the nearest face with
 * corners and meet, reflects there and repeats; along then turns the path's spot into a ruler
 * reading.
 */
#include "mech/apparatus/smallDeformation/SmallDeformationReading.h"

#include <array>
#include <cmath>
#include <limits>

#include "platform/phys/geom/Vec2.h"

namespace mech::smallDeformation {

namespace {

using Vec2 = SmallDeformationReading::Vec2;
constexpr double kEps = 1e-9;


// Where the ray o + t d (t > kEps) first meets the segment a-b: t, or none.
std::optional<double> meet(Vec2 o, Vec2 d, Vec2 a, Vec2 b) {
  // Solves o + t d = a + s e, where s from 0 to 1 lies on the segment. From (0, 0) along (1, 0)
  // with a = (10, -5) and b = (10, 5): den is 10, t is 10 and s is 0.5.
  const Vec2 e = b - a;
  const double den = cross(d, e);
  if (std::abs(den) < kEps) return std::nullopt;
  const Vec2 w = a - o;
  const double t = cross(w, e) / den, s = cross(w, d) / den;
  // Refusing t near 0 keeps a beam that has just been reflected from meeting the same face at its
  // own start.
  if (t <= kEps || s < 0 || s > 1) return std::nullopt;
  return t;
}

std::array<Vec2, 4> corners(const SmallDeformationReading::Mirror& m) {
  const Vec2 ax = Vec2{1, 0}.rotated(m.turn) * (SmallDeformationReading::kMirrorW / 2);
  const Vec2 ay = Vec2{0, 1}.rotated(m.turn) * (SmallDeformationReading::kMirrorH / 2);
  // The corners go round the block in order, so each one and the next bound a face.
  return {m.centre - ax - ay, m.centre + ax - ay, m.centre + ax + ay, m.centre - ax + ay};
}

}  // namespace

SmallDeformationReading::Path SmallDeformationReading::trace(Vec2 tip, Vec2 dir, const std::vector<Mirror>& mirrors,
                                                             const Screen& screen, double reach) {
  Path path;
  path.points.push_back(tip);
  Vec2 o = tip, d = dir / dir.length();
  for (int bounce = 0; bounce <= kMaxReflections; ++bounce) {
    double best = std::numeric_limits<double>::infinity();
    std::optional<Vec2> normal;
    for (auto& m : mirrors) {
      const auto c = corners(m);
      for (int k = 0; k < 4; ++k) {
        auto t = meet(o, d, c[k], c[(k + 1) % 4]);
        if (t && *t < best) {
          best = *t;
          const Vec2 e = c[(k + 1) % 4] - c[k];
          normal = Vec2{-e.y, e.x} / e.length();
        }
      }
    }
    const Vec2 s0 = screen.centre - screen.axis * screen.halfLength;
    const Vec2 s1 = screen.centre + screen.axis * screen.halfLength;
    // A mirror face nearer than the screen hides it.
    if (auto t = meet(o, d, s0, s1); t && *t < best) {
      path.spot = o + d * *t;
      path.points.push_back(*path.spot);
      path.out = d;
      return path;
    }
    // The last pass can still reach the screen, but a mirror met there is not reflected from.
    if (!normal || bounce == kMaxReflections) break;
    o = o + d * best;
    path.points.push_back(o);
    // The normal enters twice, so its sign does not matter: (1, 0) on a normal of (1, 0) or (-1,
    // 0) leaves as (-1, 0). The length stays 1, which keeps t a distance in px.
    d = d - *normal * (2 * d.dot(*normal));
  }
  path.points.push_back(o + d * reach);
  path.out = d;
  return path;
}

SmallDeformationReading::Path SmallDeformationReading::deskPath(Vec2 desk, double turn1, double turn2,
                                                                const Screen& screen) {
  const Vec2 dir = Vec2{1, 0}.rotated(kPenTurn);
  const Vec2 tip = desk + kPenAt + dir * kPenReach;
  return trace(tip, dir, {{desk + kMirror1At, turn1}, {desk + kMirror2At, turn2}}, screen);
}

std::optional<double> SmallDeformationReading::along(const Path& path, const Screen& screen) {
  if (!path.spot) return std::nullopt;
  return (*path.spot - screen.centre).dot(screen.axis);
}

}  // namespace mech::smallDeformation
