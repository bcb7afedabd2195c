#include "mech/apparatus/rayPen/RayTrace.h"

#include <algorithm>
#include <cmath>

namespace mech {

namespace {
using Vec2 = RayTrace::Vec2;

Vec2 unit(Vec2 v) {
  const double l = v.length();
  return l > 0 ? v / l : v;
}

// A body under the probe that carries an apparatus without the flag stops
// the branch; bare bodies never do.
template <class Flag>
bool anyRefuses(const std::vector<RayTrace::Medium>& under, Flag flag) {
  return std::any_of(under.begin(), under.end(), [&](const RayTrace::Medium& m) { return m && !flag(*m); });
}
}  // namespace

Vec2 RayTrace::reflect(Vec2 d, Vec2 n) { return d - n * (2 * d.dot(n)); }

std::optional<Vec2> RayTrace::refract(Vec2 d, Vec2 n, double n1, double n2) {
  const Vec2 u = unit(d);
  // The normal faces the arriving ray; turn it so even when a cast reports
  // it the other way, so the angle of incidence stays within [0, 90°].
  if (u.dot(n) > 0) n = -n;
  const double cos1 = std::clamp(-u.dot(n), 0.0, 1.0);
  const double m = n1 / n2;
  const double sin2sq = m * m * (1 - cos1 * cos1);
  if (!(sin2sq <= 1)) return std::nullopt;
  const double cos2 = std::sqrt(1 - sin2sq);
  return unit(u * m + n * (m * cos1 - cos2));
}

bool RayTrace::onStage(Vec2 p) const { return p.x <= scene_.width && p.x >= 0 && p.y >= 0 && p.y <= scene_.height; }

std::vector<RayTrace::Segment> RayTrace::trace(const Scene& scene, Vec2 tip, Vec2 axis) {
  RayTrace t(scene);
  const auto under = scene.bodiesUnder(tip);
  const bool inside = !under.empty();
  if (anyRefuses(under, [](const Optics& o) { return o.reflects; })) return {};
  const auto hit = scene.cast(tip, axis, inside);
  if (!hit) return {};
  t.draw(tip, hit->point);
  t.alphaNum_ = kBudget;
  t.fanshe(axis, *hit, inside);
  t.zheshe(axis, *hit, !inside, 1);
  return std::move(t.out_);
}

void RayTrace::fanshe(Vec2 d, const Hit& hit, bool inner) {
  const Vec2 q = hit.point + unit(d) * kReflectProbe;
  if (!onStage(q)) return;
  if (anyRefuses(scene_.bodiesUnder(q), [](const Optics& o) { return o.reflects; })) return;
  const Vec2 r = reflect(d, hit.normal);
  const auto next = scene_.cast(hit.point, r, inner);
  if (!next) return;
  draw(hit.point, next->point);
  if (--alphaNum_ > 0) {
    fanshe(r, *next, inner);
    zheshe(r, *next, !inner, 1);
  }
}

void RayTrace::zheshe(Vec2 d, const Hit& hit, bool inner, double n1) {
  const Vec2 q = hit.point + unit(d) * kRefractProbe;
  if (!onStage(q)) return;
  const auto under = scene_.bodiesUnder(q);
  const bool entering = !under.empty();
  if (entering && anyRefuses(under, [](const Optics& o) { return o.admits; })) return;
  const double n2 = entering && hit.body ? hit.body->index : 1;
  Vec2 c;
  bool cross = entering;
  double index = n2;
  if (auto bent = refract(d, hit.normal, n1, n2)) {
    c = *bent;
  } else {
    // Past the critical angle the beam is wholly reflected and stays in the
    // medium it came through.
    c = unit(reflect(d, hit.normal));
    cross = true;
    index = n1;
  }
  const Vec2 start = hit.point + c;
  const auto next = scene_.cast(start, c, cross);
  if (!next) return;
  green_ = true;
  draw(start, next->point);
  if (--alphaNum_ > 0) {
    fanshe(c, *next, inner);
    zheshe(c, *next, cross, index);
  }
}

}  // namespace mech
