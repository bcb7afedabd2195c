#pragma once
// RgbaImage: a picture of straight (not premultiplied) 8-bit RGBA pixels, row
// by row from the top left, as the atlas tools read, pack and write them.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace assettools {

// A rectangle of pixels: left, top, width, height.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const PixelRect&) const = default;
};

class RgbaImage {
 public:
  RgbaImage() = default;
  // A fully transparent picture of the given size in pixels.
  RgbaImage(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ <= 0 || height_ <= 0; }

  // The four bytes (r, g, b, a) of one pixel; (x, y) must lie inside.
  uint8_t* pixel(int x, int y) { return &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4]; }
  const uint8_t* pixel(int x, int y) const {
    return &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  }
  std::vector<uint8_t>& bytes() { return pixels_; }
  const std::vector<uint8_t>& bytes() const { return pixels_; }

  // Fills a rectangle (clipped to the picture) with one colour.
  void fill(const PixelRect& rect, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
  // Copies `src`'s rectangle `from` to (x, y) of this picture, replacing pixels; clipped to both.
  void copyFrom(const RgbaImage& src, const PixelRect& from, int x, int y);
  // Draws `src`'s rectangle `from` at (x, y) over this picture with ordinary alpha blending.
  void blendFrom(const RgbaImage& src, const PixelRect& from, int x, int y);
  // The smallest rectangle that holds every pixel with alpha above zero; an
  // empty rectangle (width 0) for a fully transparent picture.
  PixelRect opaqueBounds() const;
  // A copy of one rectangle (which must lie inside).
  RgbaImage crop(const PixelRect& rect) const;
  // A copy scaled by an integer factor down (box filter): for thumbnails.
  RgbaImage downscaled(int factor) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
};

}  // namespace assettools
