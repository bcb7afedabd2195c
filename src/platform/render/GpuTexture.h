#pragma once
// GpuTexture: one texture in GPU memory. It keeps its pixels until it is
// first drawn and uploads them then, so textures can be made before the
// window exists (and in tests without one). It also keeps a source (its
// pixels, or a way to make them again: a file read, bytes decoded), so that
// after the GL context was lost and made anew the texture uploads itself
// again on its next use. Render-target textures have no pixels; their owner
// may give a restore callback that redraws them. Freed with its last owner.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "platform/render/Pixels.h"

namespace platform::render {

class GpuTexture {
 public:
  // Makes the pixels again after a lost context; empty pixels when it cannot.
  using Source = std::function<Pixels()>;

  // The texture of `pixels` (premultiplied here when they are not yet); the
  // pixels stay in memory as the source.
  static std::shared_ptr<GpuTexture> create(Pixels pixels);
  // The texture of `pixels`, made again from `source` after a lost context
  // (so the pixels are not kept once uploaded).
  static std::shared_ptr<GpuTexture> create(Pixels pixels, Source source);
  // A texture of width × height pixels made by `source` only when it is
  // first drawn (pixels of another size are refused: it shows nothing).
  static std::shared_ptr<GpuTexture> createDeferred(int width, int height, Source source);
  // A transparent texture of width × height pixels drawn into by a render target.
  static std::shared_ptr<GpuTexture> createBlank(int width, int height);
  ~GpuTexture();
  // The generation of the current GL context: it grows with every new
  // context, so content drawn in an earlier one is gone.
  static unsigned contextGeneration();
  GpuTexture(const GpuTexture&) = delete;
  GpuTexture& operator=(const GpuTexture&) = delete;

  // Size in pixels.
  int width() const { return width_; }
  int height() const { return height_; }

  // Linear filtering (true) or nearest pixel (false).
  bool smoothing() const { return smoothing_; }
  void setSmoothing(bool on);
  // Repeat outside 0..1 (for tiled backgrounds and texture fills).
  bool repeat() const { return repeat_; }
  void setRepeat(bool on);
  // Mipmaps for textures drawn much smaller than they are: made from the
  // pixels as they are uploaded (each level the box average of the one
  // above), by the driver for render targets and a late switch.
  bool mipmaps() const { return mipmaps_; }
  void setMipmaps(bool on);
  // The next mipmap level of premultiplied pixels: each pixel the rounded
  // mean of the 2 × 2 above it (an odd last row or column counts twice).
  static Pixels halved(const Pixels& pixels);

  // The GL name, uploading first when needed (again after a lost context);
  // 0 without a context.
  unsigned glName();
  // True when the texture was uploaded into a context that is gone and has
  // a restore callback waiting to run (see setRestore).
  bool needsRestore() const;
  // Called, outside any draw call, when the texture is about to be drawn in
  // a new context after it lost its content (render textures redraw here).
  void setRestore(std::function<void()> restore) { restore_ = std::move(restore); }
  // Runs the restore callback once for the current context.
  void restore();

  // The pixels not yet uploaded (empty once on the GPU).
  const Pixels& pendingPixels() const { return pending_; }
  // Moves the pixels not yet uploaded out of the texture (which then makes
  // them from its source when drawn): for pixels that go on in another texture.
  Pixels takePendingPixels() { return std::exchange(pending_, Pixels()); }
  // The pixels as the source makes them (straight from memory for pixel
  // textures); empty for render targets and failed sources.
  Pixels sourcePixels() const;

 private:
  GpuTexture() = default;
  void applyParameters();
  // Uploads the levels below `base` into the bound texture.
  void uploadLevels(const Pixels& base);

  int width_ = 0, height_ = 0;
  unsigned name_ = 0;
  unsigned generation_ = 0;  // the context generation name_ belongs to
  unsigned restoredGeneration_ = 0;
  Pixels pending_;
  std::shared_ptr<const Pixels> kept_;  // pixel textures: their source
  Source source_;
  std::function<void()> restore_;
  bool blank_ = false, keepPixels_ = false, uploadedOnce_ = false;
  bool smoothing_ = true, repeat_ = false, mipmaps_ = false, dirtyParams_ = true;
  bool levelsMade_ = false;  // the mipmap levels of the current upload are there
};

}  // namespace platform::render
