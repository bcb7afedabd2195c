#pragma once
// RenderTarget: an off-screen picture the batch renderer can draw into: a
// colour texture with its own stencil, so masks work inside it too. Made
// again in a new GL context when the old one was lost (its content is then
// transparent until redrawn; see GpuTexture::setRestore).

#include <memory>

#include "platform/render/GpuTexture.h"

namespace platform::render {

class RenderTarget {
 public:
  // A target of width × height pixels; null for a size below 1.
  static std::shared_ptr<RenderTarget> create(int width, int height);
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  int width() const { return texture_->width(); }
  int height() const { return texture_->height(); }
  // The colour texture, to be drawn like any other.
  const std::shared_ptr<GpuTexture>& texture() const { return texture_; }
  // The framebuffer name in the current context, made (and cleared) when
  // needed; 0 without a context or when the driver refuses it.
  unsigned framebuffer();

 private:
  explicit RenderTarget(std::shared_ptr<GpuTexture> texture) : texture_(std::move(texture)) {}
  std::shared_ptr<GpuTexture> texture_;
  unsigned fbo_ = 0, stencil_ = 0, generation_ = 0;
};

}  // namespace platform::render
