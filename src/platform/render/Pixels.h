#pragma once
// Pixels: a picture in memory, 4 bytes a pixel in R, G, B, A order, rows from
// the top. `premultiplied` says whether the colour channels are already
// multiplied by alpha (the form the renderer draws with).

#include <cstdint>
#include <vector>

namespace platform::render {

struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
  bool premultiplied = false;

  Pixels() = default;
  Pixels(int w, int h) : width(w), height(h), rgba(std::size_t(w) * std::size_t(h) * 4, 0) {}

  bool empty() const { return width <= 0 || height <= 0; }
  // The pixel at (x, y) as 0xRRGGBBAA.
  std::uint32_t at(int x, int y) const {
    const std::uint8_t* p = &rgba[(std::size_t(y) * width + x) * 4];
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
  }
  void premultiply() {
    if (premultiplied) return;
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
      unsigned a = rgba[i + 3];
      // The formula keeps an opaque pixel and clears a transparent one.
      if (a == 255) continue;
      if (a == 0) {
        rgba[i] = rgba[i + 1] = rgba[i + 2] = 0;
        continue;
      }
      for (int c = 0; c < 3; ++c) rgba[i + c] = std::uint8_t((rgba[i + c] * a + 127) / 255);
    }
    premultiplied = true;
  }
};

}  // namespace platform::render
