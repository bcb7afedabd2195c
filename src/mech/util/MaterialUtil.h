#pragma once
// MaterialUtil: the named physical materials and the surface textures that
// show them. Callers always get copies of the table's materials. A surface
// texture is made from its picture (assets/materials/*.png of the application
// folder, 128 × 128 and seamless) on first request and kept for the program's
// life, one per name.

#include <memory>
#include <string>
#include <string_view>

#include "platform/phys/Material.h"

namespace platform::display {
class Texture;
}

namespace mech {

class MaterialUtil {
 public:
  static constexpr const char* GLASS = "glassMaterial";  // the four walls
  static constexpr const char* ICE = "iceMaterial";
  static constexpr const char* RUBBER = "rubberMaterial";
  static constexpr const char* SAND = "sandMaterial";  // shown by the stone picture
  static constexpr const char* STEEL = "steelMaterial";
  static constexpr const char* WOOD = "woodMaterial";
  static constexpr const char* ROPE = "ropeMaterial";  // rope segments; no picture
  static constexpr const char* AL = "alMaterial";      // default of every mechanics apparatus

  // A new material with the values of the named entry. A name not in the
  // table is logged and gives aluminium, the apparatus default.
  static platform::phys::Material getMaterial(std::string_view name);
  // The surface texture of the named material; null for "ropeMaterial", for
  // a name not in the table and when the picture cannot be read.
  static std::shared_ptr<platform::display::Texture> getTexture(std::string_view name);
  // The picture file of a material's surface, relative to the application
  // folder ("assets/materials/stone.png"); empty when it has none.
  static std::string picturePath(std::string_view name);
};

}  // namespace mech
