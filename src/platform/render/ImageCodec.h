#pragma once
// ImageCodec: pictures from and to files. Decodes PNG, JPEG, GIF and WebP
// into straight (not premultiplied) RGBA; writes PNG. Decoding is safe on
// any thread.

#include <cstddef>
#include <optional>
#include <string>

#include "platform/render/Pixels.h"

namespace platform::render {

class ImageCodec {
 public:
  // An encoded picture is never larger (the decoder takes sizes as int).
  static constexpr std::size_t kMaxFileBytes = 0x7fffffff;

  // The picture in the file, or nothing (with the reason in `error`). Only a
  // regular file is read. Both decoders refuse, before decoding, a picture
  // that core::PictureHeader refuses by its header (an unknown format, a
  // side past the texture limit, more pixels than the budget).
  static std::optional<Pixels> decodeFile(const std::string& path, std::string* error = nullptr);
  // The picture encoded in `size` bytes at `data`.
  static std::optional<Pixels> decodeBytes(const void* data, std::size_t size, std::string* error = nullptr);
  // Writes `pixels` as a PNG (straight alpha); false with the reason on failure.
  static bool writePng(const std::string& path, const Pixels& pixels, std::string* error = nullptr);
  // Frees what decoding left for the calling thread (its error text); a
  // worker thread that decoded calls it before it ends.
  static void endThread();
};

}  // namespace platform::render
