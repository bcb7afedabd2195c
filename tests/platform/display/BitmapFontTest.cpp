// Bitmap fonts: the generated "SYSTEM_FONT" read from its BMFont XML, glyph
// layout, refused descriptors, and text fields drawn with it.

#include <fstream>

#include "StageFixture.h"
#include "platform/display/BitmapFont.h"
#include "platform/display/TextField.h"

namespace platform::display {
namespace {

// Checks a bitmap font from its descriptor to drawn pixels. Expected positions are computed from
// the font's own advances and line height, so the layout checks rest on few fixed numbers. One
// test loads the font to arrange lines, another feeds broken descriptors and then tries the name
// registry on a one-glyph font built in memory. The last registers the loaded font before a text
// field asks for it by name, then probes a frame.
std::string systemFontFile() { return testAppDir() + "/fonts/SystemFont.fnt"; }

TEST(BitmapFontTest, TheSystemFontReadsWithItsGlyphsAndLaysOutLines) {
  std::string error;
  auto font = BitmapFont::fromFile(systemFontFile(), &error);
  ASSERT_TRUE(font) << error;
  EXPECT_EQ(font->face(), "SYSTEM_FONT");
  EXPECT_EQ(font->size(), 32);
  EXPECT_GT(font->lineHeight(), 32);
  for (char32_t c : {U'A', U'g', U'：', U'力', U'①'}) EXPECT_TRUE(font->glyph(c)) << std::uint32_t(c);
  EXPECT_FALSE(font->glyph(U'\U0001F600'));
  // An assertion, because a glyph without a page texture has nothing to draw from.
  ASSERT_TRUE(font->glyph(U'A')->texture);

  // At 16 px everything is half the drawn size.
  auto one = font->arrange("AA", 1000, 100, 16, BitmapFont::HAlign::Left, BitmapFont::VAlign::Top, false, 0);
  // The checks below index both glyphs, so a wrong count has to end the test here.
  ASSERT_EQ(one.glyphs.size(), 2u);
  EXPECT_DOUBLE_EQ(one.scale, 0.5);
  // Both glyphs are the same letter, so their offsets cancel and the distance between the boxes is
  // one scaled advance.
  EXPECT_NEAR(one.glyphs[1].box.x - one.glyphs[0].box.x, font->glyph(U'A')->xAdvance / 2, 1e-9);
  EXPECT_NEAR(one.bounds.height, font->lineHeight() / 2, 1e-9);

  // Wrapping: between words, and between Chinese characters.
  auto words = font->arrange("ab cd", 1.5 * font->glyph(U'a')->xAdvance * 2, 500, 32,
                             BitmapFont::HAlign::Left, BitmapFont::VAlign::Top, true, 0);
  // The box is three advances of "a" wide, too narrow for all five characters. The space leaves no
  // glyph entry, so index 2 is "c", the first letter of the second line.
  ASSERT_EQ(words.glyphs.size(), 4u);
  EXPECT_EQ(words.glyphs[2].box.y - words.glyphs[0].box.y, font->lineHeight());
  auto cjk = font->arrange("力力力", font->glyph(U'力')->xAdvance * 2.5, 500, 32, BitmapFont::HAlign::Left,
                           BitmapFont::VAlign::Top, true, 0);
  ASSERT_EQ(cjk.glyphs.size(), 3u);
  // A width of 2.5 advances holds two characters; the third moves down one line although there is
  // no space to break at.
  EXPECT_EQ(cjk.glyphs[2].box.y - cjk.glyphs[0].box.y, font->lineHeight());
  // Centred lines: the middle of the text is the middle of the box.
  auto centred =
      font->arrange("AB\nA", 400, 300, 32, BitmapFont::HAlign::Center, BitmapFont::VAlign::Center, false, 0);
  EXPECT_NEAR(centred.bounds.x + centred.bounds.width / 2, 200, 1e-9);
  EXPECT_NEAR(centred.bounds.y + centred.bounds.height / 2, 150, 1e-9);
}

TEST(BitmapFontTest, RefusesWhatIsNotAFontAndKeepsOneFontAName) {
  auto page = Texture::fromColor(4, 4, 0xFFFFFFFF);
  std::string error;
  EXPECT_FALSE(BitmapFont::create(page, "<font><chars/></font>", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(BitmapFont::create(page, "not xml"));
  EXPECT_FALSE(BitmapFont::create(nullptr, "<font/>"));
  EXPECT_FALSE(BitmapFont::fromFile("/nonexistent/x.fnt"));
  // One glyph, code 65 ("A"), with a kerning pair of the letter with itself, is enough for a
  // descriptor to be accepted.
  auto f = BitmapFont::create(page, R"(<font><info size="8"/><common lineHeight="10" base="8"/>
    <chars><char id="65" x="0" y="0" width="4" height="4" xoffset="0" yoffset="0" xadvance="5"/></chars>
    <kernings><kerning first="65" second="65" amount="-1"/></kernings></font>)");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->kerning(U'A', U'A'), -1);
  EXPECT_TRUE(BitmapFont::registerFont("tiny", f));
  // A taken name is refused even for the same font object, and the first registration stays in
  // place.
  EXPECT_FALSE(BitmapFont::registerFont("tiny", f));
  EXPECT_EQ(BitmapFont::find("tiny"), f);
  BitmapFont::unregisterFont("tiny");
  EXPECT_FALSE(BitmapFont::find("tiny"));
  core::Context::current().reset();
}

using BitmapTextTest = StageFixture;

TEST_F(BitmapTextTest, TextFieldsWithABitmapFontNameDrawItsGlyphsInTheirColour) {
  auto font = BitmapFont::fromFile(systemFontFile());
  ASSERT_TRUE(font);
  ASSERT_TRUE(BitmapFont::registerFont(BitmapFont::kSystemFont, font));
  auto tf = TextField::create(400, 100, "HHHH");
  tf->setFontName("SYSTEM_FONT");
  // Twice the font's own size of 32, hence the factor 2 on each metric below.
  tf->setFontSize(64);
  tf->setColor(0xFF8000);
  // Left and top put the first glyph's box at its bare offsets from the field's corner; centring
  // would move it away from the probes.
  tf->setHAlign("left");
  tf->setVAlign("top");
  stage().addChild(tf);
  Rectangle tb = tf->textBounds();
  EXPECT_NEAR(tb.width, 4 * font->glyph(U'H')->xAdvance * 2, 1e-9);
  auto p = frame();
  // The left stem of the first H, in the glyph's box.
  const auto* h = font->glyph(U'H');
  int lit = 0;
  // A step of 2 stage units is one window pixel, so no pixel is counted twice. Blended edge pixels
  // differ from the text colour and do not count.
  for (double x = h->xOffset * 2; x < (h->xOffset + h->width) * 2; x += 2)
    for (double y = h->yOffset * 2; y < (h->yOffset + h->height) * 2; y += 2)
      if (rgb(p, x, y) == 0xFF8000u) ++lit;
  EXPECT_GT(lit, 20);
  EXPECT_EQ(rgb(p, 1000, 50), 0u);
  tf->setAutoSize(TextField::AutoSize::Both);
  EXPECT_NEAR(tf->width(), tb.width, 1e-9);
}

}  // namespace
}  // namespace platform::display
