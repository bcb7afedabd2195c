/*
 * Checks line breaking, measuring and drawing of text with a real font file, through the one
 * shared TextRasterizer instance. The tests build a request, read lines and pixel widths from
 * layout, and in one case render into a fixed box and count the opaque pixels. Wrap limits are
 * taken from widths measured beforehand, not written as constants, so they follow the font's own
 * metrics.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/render/TextRasterizer.h"

namespace platform::render {
namespace {

std::string fontFile() {
  const char* app = std::getenv("LABBENCH_APP_DIR");
  return std::string(app ? app : LB_DEFAULT_APP_DIR) + "/fonts/wqy-microhei.ttc";
}

TextRasterizer::Request request(std::string text, int maxWidth = 0) {
  TextRasterizer::Request r;
  r.text = std::move(text);
  r.fontFile = fontFile();
  r.size = 32;
  r.maxWidth = maxWidth;
  return r;
}

TEST(TextRasterizerTest, BreaksAtNewlinesWordsAndBetweenChineseCharacters) {
  auto& tr = TextRasterizer::instance();
  auto one = tr.layout(request("弹簧测力计"));
  ASSERT_EQ(one.lines.size(), 1u) << tr.error();
  EXPECT_GT(one.width, 100);

  auto lines = tr.layout(request("Newton\n牛顿"));
  ASSERT_EQ(lines.lines.size(), 2u);
  EXPECT_EQ(lines.lines[1], "牛顿");
  EXPECT_EQ(lines.height, 2 * lines.lineHeight);

  // Chinese breaks between any two characters, Latin only at spaces.
  auto cjk = tr.layout(request("弹簧测力计读数", one.width + 2));
  ASSERT_EQ(cjk.lines.size(), 2u);
  EXPECT_EQ(cjk.lines[0], "弹簧测力计");
  EXPECT_EQ(cjk.lines[1], "读数");
  // Three fifths of the five-character width holds about three characters, so the seven characters
  // need three lines, such as 3 + 3 + 1.
  EXPECT_EQ(tr.layout(request("弹簧测力计读数", one.width * 3 / 5)).lines.size(), 3u);
  auto latin = tr.layout(request("force arrows drawn", tr.layout(request("force arrows")).width + 2));
  ASSERT_EQ(latin.lines.size(), 2u);
  EXPECT_EQ(latin.lines[0], "force arrows");
  EXPECT_EQ(latin.lines[1], "drawn");
  for (int w : cjk.lineWidths) EXPECT_LE(w, one.width + 2);
}

TEST(TextRasterizerTest, LetterSpacingWidensAndRenderingCoversTheText) {
  auto& tr = TextRasterizer::instance();
  auto plain = request("读数 2.45");
  auto spaced = plain;
  spaced.letterSpacing = 10;
  int w0 = tr.layout(plain).width, w1 = tr.layout(spaced).width;
  // The expected gain is 60 pixels, accepted from 52 to 68. Spacing added after the last character
  // too would give 70 and fail.
  EXPECT_NEAR(w1 - w0, 10 * 6, 8);  // 7 characters: 6 gaps

  plain.color = 0x102030;
  Pixels p = tr.render(plain, 300, 60, TextRasterizer::HAlign::Right, TextRasterizer::VAlign::Center);
  ASSERT_EQ(p.width, 300);
  int covered = 0, leftHalf = 0;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      if ((p.at(x, y) & 255) == 255) {
        ++covered;
        if (x < 150) ++leftHalf;
        // The request's colour has no alpha; the pixel carries it in the lowest byte, so 0x102030
        // at full coverage reads 0x102030FF.
        EXPECT_EQ(p.at(x, y), 0x102030FFu);
      }
  EXPECT_GT(covered, 50);
  EXPECT_LT(leftHalf, covered / 2);  // right-aligned
}

TEST(TextRasterizerTest, MissingFontGivesAnEmptyLayout) {
  auto& tr = TextRasterizer::instance();
  auto r = request("x");
  r.fontFile = "/nonexistent.ttf";
  EXPECT_TRUE(tr.layout(r).lines.empty());
  EXPECT_FALSE(tr.canOpen(r.fontFile));
  EXPECT_FALSE(tr.error().empty());
}

}  // namespace
}  // namespace platform::render
