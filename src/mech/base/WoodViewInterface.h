#pragma once
// WoodViewInterface: an apparatus with a choice of surface covers (the long
// boards, the slope and plane). Index 0 none, 1 glass, 2 cotton cloth,
// 3 towel; each surface has one friction, which a surface choice gives the
// body as its dynamic and rolling friction, with half of it as static friction.

#include <array>
#include <optional>

#include "platform/phys/Body.h"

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
  // Gives every shape of the body the surface's frictions; false (nothing
  // changed) for an index outside the list.
  static bool applySurfaceFriction(platform::phys::Body& body, int index) {
    auto f = surfaceFriction(index);
    if (!f) return false;
    for (auto& s : body.shapes()) {
      auto m = s->material();
      m.dynamicFriction = *f;
      m.rollingFriction = *f;
      m.staticFriction = *f * 0.5;
      s->setMaterial(m);
    }
    return true;
  }
};

}  // namespace mech
