#pragma once
// WoodViewInterface: an apparatus with a choice of surface covers (the long
// boards, the slope and plane). Index 0 none, 1 glass, 2 cotton cloth,
// 3 towel; each surface has one friction, which a surface choice gives the
// body as its dynamic and rolling friction, with half of it as static friction.
// The engine combines the two materials of a contact (World::combineFriction):
// what a body slides with on the surface is the pair's coefficient, which the
// popups show for the wooden block.

#include <array>
#include <optional>

#include "platform/phys/Body.h"
#include "platform/phys/Shape.h"
#include "platform/phys/World.h"

namespace mech {

class WoodViewInterface {
 public:
  static constexpr std::array<double, 4> kSurfaceFriction{1, 0.5, 1.5, 2};

  virtual ~WoodViewInterface() = default;
  // Shows the cover of `index`; a negative index is ignored.
  virtual void setselectedIndex(int index) = 0;
  // The cover chosen last.
  virtual int mode() const = 0;

  // The friction of a surface, none for an index outside the list.
  static std::optional<double> surfaceFriction(int index) {
    if (index < 0 || index >= int(kSurfaceFriction.size())) return std::nullopt;
    return kSurfaceFriction[std::size_t(index)];
  }
  // The hooked wooden block's own frictions (its material).
  static constexpr double kBlockDynamicFriction = 0.1, kBlockStaticFriction = 0.11;

  // The surface friction that the engine combines with a body's `own` into
  // `pair` (1e6 at most).
  static double surfaceFor(double pair, double own) {
    using platform::phys::World;
    if (!(pair > 0)) return 0;
    double lo = 0, hi = 1;
    while (World::combineFriction(own, hi) < pair && hi < 1e6) hi *= 2;
    for (int i = 0; i < 60; ++i) {
      const double mid = (lo + hi) / 2;
      (World::combineFriction(own, mid) < pair ? lo : hi) = mid;
    }
    return hi;
  }
  // The coefficient a wooden block slides with on the body (its first shape).
  static double blockFriction(const platform::phys::Body& body) {
    if (body.shapes().empty()) return 0;
    return platform::phys::World::combineFriction(kBlockDynamicFriction,
                                                  body.shapes().front()->material().dynamicFriction);
  }
  // Every shape of the body takes surface friction f: dynamic and rolling f, static f / 2.
  static void setFriction(platform::phys::Body& body, double f) {
    for (auto& s : body.shapes()) {
      auto m = s->material();
      m.dynamicFriction = f;
      m.staticFriction = f * 0.5;
      m.rollingFriction = f;
      s->setMaterial(m);
    }
  }
  // Gives every shape of the body the surface's frictions; false (nothing
  // changed) for an index outside the list.
  static bool applySurfaceFriction(platform::phys::Body& body, int index) {
    auto f = surfaceFriction(index);
    if (!f) return false;
    setFriction(body, *f);
    return true;
  }
};

}  // namespace mech
