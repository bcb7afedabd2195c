#pragma once
// PngCodec: reads and writes PNG files as straight RGBA pictures (any PNG
// colour type is converted on reading).

#include <optional>
#include <string>

#include "assettools/RgbaImage.h"

namespace assettools {

class PngCodec {
 public:
  // The picture of a PNG file, or nullopt with the reason in `error`.
  static std::optional<RgbaImage> read(const std::string& path, std::string* error = nullptr);
  // The picture of PNG bytes in memory, or nullopt with the reason in `error`.
  static std::optional<RgbaImage> decode(const void* data, size_t size, std::string* error = nullptr);
  // Writes the picture as an RGBA PNG; false (with the reason) when it fails.
  static bool write(const std::string& path, const RgbaImage& image, std::string* error = nullptr);
};

}  // namespace assettools
