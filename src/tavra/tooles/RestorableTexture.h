#pragma once
// RestorableTexture: a texture of pixels made in memory whose GPU copy is
// made again from a source after the GL context was lost (a page image
// read again, a ripple map drawn again), so its pixels are not kept.

#include <memory>

#include "platform/display/Texture.h"
#include "platform/render/GpuTexture.h"

namespace tavra {

class RestorableTexture : public platform::display::Texture {
 public:
  static std::shared_ptr<platform::display::Texture> create(platform::render::Pixels pixels,
                                                            platform::render::GpuTexture::Source source);

 private:
  RestorableTexture(std::shared_ptr<platform::render::GpuTexture> gpu, platform::display::Rectangle region)
      : Texture(std::move(gpu), region, std::nullopt) {}
};

}  // namespace tavra
