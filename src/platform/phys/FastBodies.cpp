#include "platform/phys/FastBodies.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/phys/World.h"

namespace platform::phys {

namespace {

// Smallest width across a set of points: the narrowest strip that holds them,
// taken over the edges of their convex hull.
double narrowestWidth(std::vector<Vec2> p) {
  std::sort(p.begin(), p.end(), [](Vec2 a, Vec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  if (p.size() < 3) return 0;
  std::vector<Vec2> hull(2 * p.size());
  std::size_t k = 0;
  auto turn = [](Vec2 o, Vec2 a, Vec2 b) { return (a - o).cross(b - o); };
  for (std::size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && turn(hull[k - 2], hull[k - 1], p[i]) <= 0) --k;
    hull[k++] = p[i];
  }
  for (std::size_t i = p.size() - 1, t = k + 1; i-- > 0;) {
    while (k >= t && turn(hull[k - 2], hull[k - 1], p[i]) <= 0) --k;
    hull[k++] = p[i];
  }
  hull.resize(k - 1);
  double best = INFINITY;
  for (std::size_t i = 0; i < hull.size(); ++i) {
    const Vec2 a = hull[i], e = hull[(i + 1) % hull.size()] - a;
    const double len = e.length();
    if (!(len > 0)) continue;
    double far = 0;
    for (const Vec2& q : hull) far = std::max(far, std::fabs(e.cross(q - a)) / len);
    best = std::min(best, far);
  }
  return std::isfinite(best) ? best : 0;
}

bool colliding(const Shape& s) { return !s.sensorEnabled() && !s.fluidEnabled(); }

}  // namespace

double FastBodies::thickness(const Body& body) {
  std::vector<Vec2> all;
  for (const auto& s : body.shapes()) {
    if (!colliding(*s)) continue;
    if (s->isCircle()) {
      // A circumscribed 16-gon: as wide as the circle across its edges.
      const double r = s->radius() / std::cos(std::numbers::pi / 16);
      for (int k = 0; k < 16; ++k) {
        const double a = (k + 0.5) * std::numbers::pi / 8;
        all.push_back(s->offset() + Vec2(std::cos(a), std::sin(a)) * r);
      }
      continue;
    }
    for (const auto& piece : s->localPieces()) all.insert(all.end(), piece.begin(), piece.end());
  }
  return narrowestWidth(std::move(all));
}

int FastBodies::substeps(const World& world, double dt) {
  int n = 1;
  for (const auto& b : world.bodies()) {
    if (!b->isBullet() || b->isStatic()) continue;
    const double thick = thickness(*b);
    if (!(thick > 0)) continue;
    // The fastest point: the centre of mass's speed plus the turn's at the
    // farthest corner of the body's bounds.
    const Body::Bounds box = b->bounds();
    const Vec2 c = b->worldCOM();
    const double reach =
        std::hypot(std::max(c.x - box.minX, box.maxX - c.x), std::max(c.y - box.minY, box.maxY - c.y));
    const double travel = (b->velocity().length() + std::fabs(b->angularVel()) * reach) * dt;
    if (!std::isfinite(travel)) continue;
    const double needed = std::ceil(travel / (thick / 2) - 1e-9);  // exactly half a thickness is enough
    n = std::max(n, static_cast<int>(std::min<double>(needed, kMaxSubsteps)));
  }
  return n;
}

}  // namespace platform::phys
