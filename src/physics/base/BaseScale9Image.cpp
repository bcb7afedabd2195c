/*
 * Makes a nine-slice image whose stretchable centre is computed from the texture's size.
 */
#include "physics/base/BaseScale9Image.h"

namespace physics {

std::shared_ptr<BaseScale9Image> BaseScale9Image::create(std::shared_ptr<platform::display::Texture> texture,
                                                         double textureScale, double cw, double ch) {
  std::shared_ptr<platform::ui::Scale9Textures> textures;
  if (texture) {
    // Computed before the texture is moved away; a 60 x 40 texture gives (29, 19), 2 x 2.
    auto grid = centre(texture->width(), texture->height(), cw, ch);
    textures = platform::ui::Scale9Textures::create(std::move(texture), grid);
  }
  return std::shared_ptr<BaseScale9Image>(new BaseScale9Image(std::move(textures), textureScale));
}

}  // namespace physics
