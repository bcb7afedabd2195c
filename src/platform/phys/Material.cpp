#include "platform/phys/Material.h"

namespace platform::phys {

// The presets behave like the material they name against the aluminium and
// glass of the bench: a rubber ball bounces highest, ice slides furthest, sand
// stops a body soonest and barely bounces, steel is heavy and springy, wood is
// light. Densities are the real ones in g/cm³, so a steel hook weighs what a
// steel hook of its size would.
Material Material::glass() { return {0.4, 0.2, 0.3, 2.5, 0.002}; }
Material Material::ice() { return {0.1, 0.03, 0.05, 0.92, 0.001}; }
Material Material::rubber() { return {0.8, 1.0, 1.2, 1.2, 0.02}; }
Material Material::sand() { return {0.05, 0.6, 0.8, 1.6, 0.3}; }
Material Material::steel() { return {0.6, 0.4, 0.6, 7.8, 0.001}; }
Material Material::wood() { return {0.4, 0.4, 0.5, 0.6, 0.005}; }
Material Material::rope() { return {0, 0.1, 0.2, 10, 0.02}; }
Material Material::al() { return {0.3, 0.5, 0.6, 2.7, 0.001}; }

std::optional<Material> Material::byName(std::string_view name) {
  if (name == "glassMaterial") return glass();
  if (name == "iceMaterial") return ice();
  if (name == "rubberMaterial") return rubber();
  if (name == "sandMaterial") return sand();
  if (name == "steelMaterial") return steel();
  if (name == "woodMaterial") return wood();
  if (name == "ropeMaterial") return rope();
  if (name == "alMaterial") return al();
  return std::nullopt;
}

}  // namespace platform::phys
