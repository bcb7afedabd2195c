/*
 * Wraps pixels in a GPU texture that is also given the source for making them again.
 */
#include "tavra/tooles/RestorableTexture.h"

namespace tavra {

std::shared_ptr<platform::display::Texture> RestorableTexture::create(
    platform::render::Pixels pixels, platform::render::GpuTexture::Source source) {
  // Taken first, because the pixels are moved away on the next line.
  platform::display::Rectangle region{0, 0, double(pixels.width), double(pixels.height)};
  auto gpu = platform::render::GpuTexture::create(std::move(pixels), std::move(source));
  return std::shared_ptr<platform::display::Texture>(new RestorableTexture(std::move(gpu), region));
}

}  // namespace tavra
