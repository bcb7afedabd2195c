#pragma once
// Vertex: one corner of a drawn triangle. Position in stage units, texture
// coordinates from 0 to 1 over the whole GPU texture, colour premultiplied by
// its alpha as bytes R, G, B, A.

#include <cstdint>

namespace platform::render {

struct Vertex {
  float x = 0, y = 0;
  float u = 0, v = 0;
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

}  // namespace platform::render
