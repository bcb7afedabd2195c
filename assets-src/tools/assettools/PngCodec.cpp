/*
 * Reads and writes PNG through libpng's simplified API, with RGBA as the single pixel format on
 * both sides. read and decode differ only in how they open the source; both then hand the open
 * image to finishRead, which converts and copies the pixels.
 */
#include "assettools/PngCodec.h"

#include <png.h>

#include <cstring>

namespace assettools {

namespace {

std::optional<RgbaImage> finishRead(png_image& image, std::string* error) {
  // Set after the header is read and before the pixels are: this choice makes libpng convert other
  // colour types and depths to 8-bit RGBA.
  image.format = PNG_FORMAT_RGBA;
  RgbaImage out(static_cast<int>(image.width), static_cast<int>(image.height));
  // A row stride of 0 means tightly packed rows, which is how RgbaImage stores them.
  if (!png_image_finish_read(&image, nullptr, out.bytes().data(), 0, nullptr)) {
    if (error) *error = image.message;
    png_image_free(&image);
    return std::nullopt;
  }
  return out;
}

}  // namespace

std::optional<RgbaImage> PngCodec::read(const std::string& path, std::string* error) {
  png_image image;
  // libpng expects a zeroed structure with the version set before the first call.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    if (error) *error = path + ": " + image.message;
    return std::nullopt;
  }
  return finishRead(image, error);
}

std::optional<RgbaImage> PngCodec::decode(const void* data, size_t size, std::string* error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data, size)) {
    if (error) *error = image.message;
    return std::nullopt;
  }
  return finishRead(image, error);
}

bool PngCodec::write(const std::string& path, const RgbaImage& picture, std::string* error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width());
  image.height = static_cast<png_uint_32>(picture.height());
  image.format = PNG_FORMAT_RGBA;
  if (!png_image_write_to_file(&image, path.c_str(), 0, picture.bytes().data(), 0, nullptr)) {
    if (error) *error = path + ": " + image.message;
    return false;
  }
  return true;
}

}  // namespace assettools
