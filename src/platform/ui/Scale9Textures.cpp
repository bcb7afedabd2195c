/*
 * Clamps the grid to the texture and cuts the texture along the grid's edges into at most nine
 * sub-textures, which share the source picture.
 */
#include "platform/ui/Scale9Textures.h"

#include <algorithm>

#include "platform/display/SubTexture.h"

namespace platform::ui {

using display::Rectangle;

std::shared_ptr<Scale9Textures> Scale9Textures::create(std::shared_ptr<display::Texture> texture,
                                                       const Rectangle& grid) {
  if (!texture) return nullptr;
  auto t = std::shared_ptr<Scale9Textures>(new Scale9Textures());
  // Trim frames are not honoured: nine-slice pictures are packed untrimmed.
  double w = texture->region().width, h = texture->region().height;
  double x0 = std::clamp(grid.x, 0.0, w), y0 = std::clamp(grid.y, 0.0, h);
  // The lower limit is x0, so the centre never gets a negative width. In a picture 100 wide, a
  // grid at 80 with width 50 ends at 100, which leaves the right column empty and its slices null.
  double x1 = std::clamp(grid.x + grid.width, x0, w), y1 = std::clamp(grid.y + grid.height, y0, h);
  t->texture_ = texture;
  t->grid_ = {x0, y0, x1 - x0, y1 - y0};
  const double xs[4] = {0, x0, x1, w}, ys[4] = {0, y0, y1, h};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      Rectangle r{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
      if (!r.isEmpty()) t->slices_[row * 3 + col] = display::SubTexture::create(texture, r);
    }
  return t;
}

}  // namespace platform::ui
