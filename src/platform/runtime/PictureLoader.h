#pragma once
// PictureLoader: decodes pictures (PNG, JPEG, GIF, WebP and BMP) into
// Bitmaps, from a file address or from bytes. A picture that core::PictureHeader refuses by its header (an
// unknown format, a side past the texture limit, more pixels than the budget) is not decoded, and the log
// says why.

#include <optional>
#include <span>
#include <string>

#include "platform/runtime/Bitmap.h"

namespace platform::runtime {

class PictureLoader {
 public:
  // `address` is a native path or a "file:///" URL; none when it cannot be
  // read or is no picture.
  static std::optional<Bitmap> load(const std::string& address);
  static std::optional<Bitmap> decode(std::span<const std::uint8_t> bytes);
};

}  // namespace platform::runtime
