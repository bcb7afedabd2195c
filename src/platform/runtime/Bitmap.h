#pragma once
// Bitmap: decoded picture pixels, row by row from the top left, one 32-bit
// 0xAARRGGBB value per pixel, alpha not premultiplied (the layout of the
// saved bench pictures and of picture bodies).

#include <cstdint>
#include <vector>

namespace platform::runtime {

struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

}  // namespace platform::runtime
