/*
 * Shifts the region by its parent's, so nested pictures address the root texture directly: x 10 in
 * a parent at 100 becomes 110. The parent must not be null.
 */
#include "platform/display/SubTexture.h"

namespace platform::display {

std::shared_ptr<SubTexture> SubTexture::create(std::shared_ptr<Texture> parent, const Rectangle& region,
                                               std::optional<Rectangle> frame) {
  Rectangle inRoot{parent->region().x + region.x, parent->region().y + region.y, region.width, region.height};
  return std::shared_ptr<SubTexture>(new SubTexture(std::move(parent), inRoot, frame));
}

}  // namespace platform::display
