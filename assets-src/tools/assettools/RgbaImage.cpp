/*
 * Stores pixels as one tightly packed byte array and offers clipped copying, blending, bounds and
 * scaling on it. Coordinates are checked inside the loops, so callers may pass rectangles that
 * reach past either picture. New pictures start transparent, and crop and the atlas code build on
 * that by copying only the part they need.
 */
#include "assettools/RgbaImage.h"

#include <algorithm>
#include <cstring>

namespace assettools {

// Negative sizes become 0. The cast to size_t comes first so that the byte count is not computed
// in int.
RgbaImage::RgbaImage(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * height_ * 4, 0) {}

void RgbaImage::fill(const PixelRect& rect, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  const int x0 = std::max(rect.x, 0), y0 = std::max(rect.y, 0);
  const int x1 = std::min(rect.x + rect.width, width_), y1 = std::min(rect.y + rect.height, height_);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      uint8_t* p = pixel(x, y);
      p[0] = r, p[1] = g, p[2] = b, p[3] = a;
    }
  }
}

void RgbaImage::copyFrom(const RgbaImage& src, const PixelRect& from, int x, int y) {
  for (int row = 0; row < from.height; ++row) {
    const int sy = from.y + row, dy = y + row;
    // Pixels outside either picture are skipped, not cleared, so the target keeps what it had
    // there.
    if (sy < 0 || sy >= src.height() || dy < 0 || dy >= height_) continue;
    for (int col = 0; col < from.width; ++col) {
      const int sx = from.x + col, dx = x + col;
      if (sx < 0 || sx >= src.width() || dx < 0 || dx >= width_) continue;
      // Copies top to bottom and left to right, so within one picture an overlapping source could
      // be read after being overwritten; drawRegion's one-pixel strips do not overlap.
      std::memcpy(pixel(dx, dy), src.pixel(sx, sy), 4);
    }
  }
}

void RgbaImage::blendFrom(const RgbaImage& src, const PixelRect& from, int x, int y) {
  for (int row = 0; row < from.height; ++row) {
    const int sy = from.y + row, dy = y + row;
    if (sy < 0 || sy >= src.height() || dy < 0 || dy >= height_) continue;
    for (int col = 0; col < from.width; ++col) {
      const int sx = from.x + col, dx = x + col;
      if (sx < 0 || sx >= src.width() || dx < 0 || dx >= width_) continue;
      const uint8_t* s = src.pixel(sx, sy);
      uint8_t* d = pixel(dx, dy);
      const int sa = s[3], da = d[3];
      // The target shows through by what the source leaves uncovered: source alpha 128 over an
      // opaque pixel gives 128 + 255 * 127 / 255 = 255.
      const int outA = sa + da * (255 - sa) / 255;
      // Both pixels are transparent here; going on would divide by zero.
      if (outA == 0) continue;
      for (int c = 0; c < 3; ++c) {
        d[c] = static_cast<uint8_t>((s[c] * sa + d[c] * da * (255 - sa) / 255) / outA);
      }
      d[3] = static_cast<uint8_t>(outA);
    }
  }
}

PixelRect RgbaImage::opaqueBounds() const {
  // Starts inside out, so the first visible pixel sets all four sides, and x1 still at -1 means
  // none was found.
  int x0 = width_, y0 = height_, x1 = -1, y1 = -1;
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      if (pixel(x, y)[3] == 0) continue;
      x0 = std::min(x0, x), x1 = std::max(x1, x);
      y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
  }
  if (x1 < 0) return {};
  // The far sides are inclusive, hence the + 1: columns 3 to 92 are 90 wide.
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

RgbaImage RgbaImage::crop(const PixelRect& rect) const {
  RgbaImage out(rect.width, rect.height);
  out.copyFrom(*this, rect, 0, 0);
  return out;
}

RgbaImage RgbaImage::downscaled(int factor) const {
  if (factor <= 1) return *this;
  // Rounds up so no source pixels are dropped: 10 columns at factor 4 give 3, the last averaging
  // only the 2 that remain.
  RgbaImage out((width_ + factor - 1) / factor, (height_ + factor - 1) / factor);
  for (int y = 0; y < out.height(); ++y) {
    for (int x = 0; x < out.width(); ++x) {
      // Average in premultiplied form so transparent pixels do not darken edges.
      long sum[4] = {0, 0, 0, 0};
      int n = 0;
      for (int sy = y * factor; sy < std::min((y + 1) * factor, height_); ++sy) {
        for (int sx = x * factor; sx < std::min((x + 1) * factor, width_); ++sx) {
          const uint8_t* p = pixel(sx, sy);
          for (int c = 0; c < 3; ++c) sum[c] += p[c] * p[3];
          sum[3] += p[3];
          ++n;
        }
      }
      uint8_t* d = out.pixel(x, y);
      // An opaque 200 beside a transparent pixel stays 200, while alpha averages to 127. A fully
      // transparent block has no weight to divide by and becomes 0.
      for (int c = 0; c < 3; ++c) d[c] = sum[3] ? static_cast<uint8_t>(sum[c] / sum[3]) : 0;
      d[3] = static_cast<uint8_t>(sum[3] / n);
    }
  }
  return out;
}

}  // namespace assettools
