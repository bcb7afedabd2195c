#pragma once
// Skins: factories of the display objects controls wear as skins and icons.
// A parameter struct holds factories rather than objects, so one struct can
// dress many controls (each call makes a fresh object).

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/display/DisplayObject.h"
#include "platform/display/Texture.h"
#include "platform/ui/Scale9Textures.h"

namespace platform::ui {

class Skins {
 public:
  using Factory = std::function<std::shared_ptr<display::DisplayObject>()>;

  // An image of the texture (nothing when the texture is null).
  static Factory image(std::shared_ptr<display::Texture> texture);
  // A nine-slice image of the textures.
  static Factory scale9(std::shared_ptr<Scale9Textures> textures, double textureScale = 1);
  // A plain quad; alpha 0 makes an invisible skin that still takes touches.
  static Factory quad(double width, double height, std::uint32_t rgb, double alpha = 1);
  // Always the same object (for a skin that one control wears alone).
  static Factory object(std::shared_ptr<display::DisplayObject> object) {
    return [object] { return object; };
  }
  // The factory's object, or null for an empty factory.
  static std::shared_ptr<display::DisplayObject> make(const Factory& factory) {
    return factory ? factory() : nullptr;
  }
};

}  // namespace platform::ui
