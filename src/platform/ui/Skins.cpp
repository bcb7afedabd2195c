/*
 * Each builder captures its arguments and makes no display object until its factory is called, so
 * the objects of one factory share the texture or texture set, which the captured pointer keeps
 * alive.
 */
#include "platform/ui/Skins.h"

#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/ui/Scale9Image.h"

namespace platform::ui {

Skins::Factory Skins::image(std::shared_ptr<display::Texture> texture) {
  return [texture]() -> std::shared_ptr<display::DisplayObject> {
    // Checked at call time: a factory built on null is not empty itself.
    if (!texture) return nullptr;
    return display::Image::create(texture);
  };
}

Skins::Factory Skins::scale9(std::shared_ptr<Scale9Textures> textures, double textureScale) {
  return [textures, textureScale]() -> std::shared_ptr<display::DisplayObject> {
    if (!textures) return nullptr;
    return Scale9Image::create(textures, textureScale);
  };
}

Skins::Factory Skins::quad(double width, double height, std::uint32_t rgb, double alpha) {
  return [=]() -> std::shared_ptr<display::DisplayObject> {
    auto q = display::Quad::create(width, height, rgb);
    q->setAlpha(alpha);
    return q;
  };
}

}  // namespace platform::ui
