#pragma once
// GpuTexture: one texture in GPU memory. It keeps its pixels until it is
// first drawn and uploads them then, so textures can be made before the
// window exists (and in tests without one). Freed with its last owner.

#include <cstdint>
#include <memory>

#include "platform/render/Pixels.h"

namespace platform::render {

class GpuTexture {
 public:
  // The texture of `pixels` (premultiplied here when they are not yet).
  static std::shared_ptr<GpuTexture> create(Pixels pixels);
  ~GpuTexture();
  GpuTexture(const GpuTexture&) = delete;
  GpuTexture& operator=(const GpuTexture&) = delete;

  // Size in pixels.
  int width() const { return width_; }
  int height() const { return height_; }

  // Linear filtering (true) or nearest pixel (false).
  bool smoothing() const { return smoothing_; }
  void setSmoothing(bool on);
  // Repeat outside 0..1 (for tiled backgrounds) and build mipmaps.
  bool repeat() const { return repeat_; }
  void setRepeat(bool on);
  bool mipmaps() const { return mipmaps_; }
  void setMipmaps(bool on);

  // The GL name, uploading first when needed; 0 without a context.
  unsigned glName();

  // The pixels not yet uploaded (empty once on the GPU).
  const Pixels& pendingPixels() const { return pending_; }

 private:
  GpuTexture() = default;
  void applyParameters();

  int width_ = 0, height_ = 0;
  unsigned name_ = 0;
  Pixels pending_;
  bool smoothing_ = true, repeat_ = false, mipmaps_ = false, dirtyParams_ = true;
};

}  // namespace platform::render
