#pragma once
// A surface and bulk material of a shape. Mass of a shape in grams is its area
// in px² × density × 0.001; friction and elasticity are plain coefficients.

#include <optional>
#include <string_view>

namespace platform::phys {

struct Material {
  double elasticity = 0;           // 0 = no bounce, 1 = a perfectly elastic bounce
  double dynamicFriction = 1;      // coefficient while the surfaces slide
  double staticFriction = 2;       // coefficient while they (nearly) rest on each other
  double density = 1;              // g/cm³ in the system's units (mass = area × density × 0.001)
  double rollingFriction = 0.001;  // resistance to rolling of round shapes (see World)

  constexpr bool operator==(const Material&) const = default;

  // The engine's default material of new shapes: 0 / 1 / 2 / 1 / 0.001.
  static constexpr Material defaults() { return {}; }
  // Presets. Their values are ours (see Material.cpp for the reasons).
  static Material glass();
  static Material ice();
  static Material rubber();
  static Material sand();
  static Material steel();
  static Material wood();
  // Fixed materials of the system: rope 0/0.1/0.2/10/0.02, aluminium 0.3/0.5/0.6/2.7/0.001.
  static Material rope();
  static Material al();
  // By the system's names ("glassMaterial" … "ropeMaterial", "alMaterial"); empty when unknown.
  static std::optional<Material> byName(std::string_view name);
};

}  // namespace platform::phys
