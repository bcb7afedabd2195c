// Text decoding and glyph drawing of the tools.

#include <gtest/gtest.h>

#include "assettools/GlyphRasterizer.h"

using namespace assettools;

namespace {

TEST(GlyphRasterizerTest, DecodesUtf8AndMarksMalformedBytes) {
  const struct {
    std::string text;
    std::u32string codes;
  } cases[] = {
      {"", U""},
      {"N 2.5", U"N 2.5"},
      {"弹簧测力计", U"弹簧测力计"},
      {"\xCE\xB8=30\xC2\xB0", U"θ=30°"},
      {"\xF0\x9F\x99\x82", U"\U0001F642"},
      {"a\xFF"
       "b",
       U"a\uFFFD"
       U"b"},                         // a byte that starts nothing
      {"\xE5\xBC", U"\uFFFD\uFFFD"},  // a sequence cut short
      {"\xE5"
       "A"
       "\xBC",
       U"\uFFFD"
       U"A"
       U"\uFFFD"},  // a continuation missing
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GlyphRasterizer::decodeUtf8(c.text), c.codes) << c.text;
  }
}

TEST(GlyphRasterizerTest, DrawsChineseAndLatinGlyphsOfTheBundledFont) {
  std::string error;
  auto glyphs = GlyphRasterizer::open("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 0, 32, &error);
  ASSERT_TRUE(glyphs) << error;
  for (char32_t c : {U'N', U'0', U'牛', U'μ'}) {
    auto g = glyphs->render(c);
    ASSERT_TRUE(g);
    EXPECT_GT(g->xAdvance, 0);
    EXPECT_FALSE(g->picture.opaqueBounds().width == 0);
  }
  auto space = glyphs->render(U' ');
  ASSERT_TRUE(space);
  EXPECT_GT(space->xAdvance, 0);
  EXPECT_FALSE(glyphs->has(U'\uE000'));  // a private-use code point no font of ours draws
  EXPECT_GT(glyphs->measure("弹簧"), glyphs->measure("N"));
}

}  // namespace
