#include "platform/render/Pixels.h"

#include <gtest/gtest.h>

namespace platform::render {
namespace {

// Every alpha premultiplies by the one rounding rule, opaque and transparent
// pixels (which take a shortcut) included.
TEST(PixelsTest, PremultiplyRoundsEveryAlphaAlike) {
  Pixels p(256, 1);
  for (unsigned a = 0; a < 256; ++a) {
    p.rgba[a * 4] = 255;
    p.rgba[a * 4 + 1] = 200;
    p.rgba[a * 4 + 2] = 1;
    p.rgba[a * 4 + 3] = std::uint8_t(a);
  }
  p.premultiply();
  EXPECT_TRUE(p.premultiplied);
  for (unsigned a = 0; a < 256; ++a) {
    EXPECT_EQ(p.rgba[a * 4], (255 * a + 127) / 255) << a;
    EXPECT_EQ(p.rgba[a * 4 + 1], (200 * a + 127) / 255) << a;
    EXPECT_EQ(p.rgba[a * 4 + 2], (1 * a + 127) / 255) << a;
    EXPECT_EQ(p.rgba[a * 4 + 3], a) << a;
  }
  const auto once = p.rgba;
  p.premultiply();
  EXPECT_EQ(p.rgba, once) << "premultiplied pixels stay as they are";
}

}  // namespace
}  // namespace platform::render
