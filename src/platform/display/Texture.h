#pragma once
// Texture: a picture that images draw, one stage unit per pixel. A root
// texture owns its GPU texture; a SubTexture shows a region of another
// texture, optionally inside a larger trim frame. Textures are shared: many
// images may show the same one.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/display/Rectangle.h"
#include "platform/render/GpuTexture.h"
#include "platform/render/Pixels.h"

namespace platform::display {

class Texture {
 public:
  // A texture of the given pixels (straight or premultiplied alpha).
  static std::shared_ptr<Texture> fromPixels(render::Pixels pixels);
  // A texture of a picture file or of encoded picture bytes (PNG, JPEG,
  // GIF, WebP); null, with a log line, when it cannot be decoded. After a
  // lost GL context the file is read again (the bytes decoded again).
  static std::shared_ptr<Texture> fromFile(const std::string& path);
  // fromFile without the log line, so that any thread may read pictures:
  // null, with the reason in `error`, when the file cannot be decoded.
  static std::shared_ptr<Texture> readFile(const std::string& path, std::string* error);
  static std::shared_ptr<Texture> fromBytes(const void* data, std::size_t size);
  // fromBytes without the log line, for any thread, as readFile.
  static std::shared_ptr<Texture> readBytes(const void* data, std::size_t size, std::string* error);
  // A texture of width × height pixels whose pixels `source` makes only
  // when it is first drawn (or its pixels are read), and again after a
  // lost GL context: a picture whose size is known before it is decoded.
  static std::shared_ptr<Texture> deferred(int width, int height, render::GpuTexture::Source source);
  // A plain texture of one colour (0xAARRGGBB).
  static std::shared_ptr<Texture> fromColor(int width, int height, std::uint32_t argb);

  virtual ~Texture() = default;

  // Size in stage units: the trim frame's when there is one, else the region's.
  double width() const { return frame_ ? frame_->width : region_.width; }
  double height() const { return frame_ ? frame_->height : region_.height; }
  // The drawn region, in pixels of the GPU texture.
  const Rectangle& region() const { return region_; }
  // The trim frame: the original picture's box around the region, in the
  // region's units; x and y are ≤ 0 when the region was trimmed on the left
  // or top (-x, -y is where the region starts inside the frame).
  const std::optional<Rectangle>& frame() const { return frame_; }
  // The GPU texture (shared with every sub-texture of this one); null once disposed.
  const std::shared_ptr<render::GpuTexture>& gpu() const { return gpu_; }
  // The region in texture coordinates (0 to 1).
  Rectangle uv() const;

  // Linear filtering (default) or nearest pixel; repeat with mipmaps for tiles.
  void setSmoothing(bool on);
  void setRepeat(bool on);

  // Lets go of the GPU texture. On a sub-texture this frees nothing that
  // its parent or the other regions of an atlas still use.
  virtual void dispose() { gpu_.reset(); }

 protected:
  Texture(std::shared_ptr<render::GpuTexture> gpu, Rectangle region, std::optional<Rectangle> frame)
      : gpu_(std::move(gpu)), region_(region), frame_(frame) {}

 private:
  std::shared_ptr<render::GpuTexture> gpu_;
  Rectangle region_;
  std::optional<Rectangle> frame_;
};

}  // namespace platform::display
