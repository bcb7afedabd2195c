#pragma once
// BaseScale9Image: the stretchable background of title bars, popup bodies,
// text inputs and scroll thumbs. Only a small centre of the picture
// stretches, so its corners and edges keep their drawn size: the centre is
// the rectangle at (width / 2 - 1, height / 2 - 1), cw wide and ch high.

#include <memory>

#include "platform/display/Rectangle.h"
#include "platform/display/Texture.h"
#include "platform/ui/Scale9Image.h"

namespace physics {

class BaseScale9Image : public platform::ui::Scale9Image {
 public:
  // A null texture gives an empty image.
  static std::shared_ptr<BaseScale9Image> create(std::shared_ptr<platform::display::Texture> texture,
                                                 double textureScale = 1, double cw = 2, double ch = 2);
  // The stretchable centre for a texture of that size.
  static platform::display::Rectangle centre(double textureWidth, double textureHeight, double cw = 2,
                                             double ch = 2) {
    return {textureWidth / 2 - 1, textureHeight / 2 - 1, cw, ch};
  }
  std::string className() const override { return "BaseScale9Image"; }

 protected:
  using Scale9Image::Scale9Image;
};

}  // namespace physics
