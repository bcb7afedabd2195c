// Kept pictures of short texts: a text is drawn once and then shared, its
// picture shows where and what the text field's glyphs show, and a full page
// draws over its least recently used rows, never this frame's, and grows
// when one frame needs more than it holds.

#include <string>

#include "StageFixture.h"
#include "platform/display/BitmapFont.h"
#include "platform/display/QuadBatch.h"
#include "platform/display/TextField.h"
#include "platform/display/TextPictures.h"

namespace platform::display {
namespace {

constexpr double kSize = 25;        // the force labels' size
constexpr double kTexelScale = 0.5;  // the headless window's pixels a stage unit

class TextPicturesTest : public StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    font = BitmapFont::fromFile(testAppDir() + "/fonts/SystemFont.fnt");
    ASSERT_TRUE(font);
    ASSERT_TRUE(BitmapFont::registerFont(BitmapFont::kSystemFont, font));
    pictures = TextPictures::create(font, kSize, kTexelScale);
    ASSERT_TRUE(pictures);
    pictures->nextFrame();
  }
  // Brightness (red channel) summed over a stage box, and its centre.
  struct Ink {
    double sum = 0, x = 0, y = 0;
  };
  static Ink inkIn(const render::Pixels& p, const Rectangle& box) {
    Ink ink;
    for (double y = box.y; y < box.bottom(); y += 2)
      for (double x = box.x; x < box.right(); x += 2) {
        const double v = channel(rgb(p, x, y), 16);
        ink.sum += v;
        ink.x += v * (x - box.x);
        ink.y += v * (y - box.y);
      }
    if (ink.sum > 0) ink.x /= ink.sum, ink.y /= ink.sum;
    return ink;
  }

  std::shared_ptr<BitmapFont> font;
  std::unique_ptr<TextPictures> pictures;
};

TEST_F(TextPicturesTest, AKeptTextIsDrawnOnceAndShowsWhereItsGlyphsDo) {
  const std::string text = "F12：3.5N";
  const TextPictures::Picture* picture = pictures->find(text);
  ASSERT_TRUE(picture);
  ASSERT_TRUE(picture->texture);
  EXPECT_EQ(pictures->find(text), picture);
  EXPECT_EQ(pictures->made(), 1u) << "asked for twice, drawn once";
  EXPECT_FALSE(picture->ready) << "not drawn into the page yet";
  auto line = font->arrange(text, 1e9, 0, kSize, BitmapFont::HAlign::Left, BitmapFont::VAlign::Top, false, 0);
  EXPECT_DOUBLE_EQ(picture->advance, line.bounds.width);
  const TextPictures::Picture* other = pictures->find("g");
  ASSERT_TRUE(other);
  EXPECT_EQ(other->texture->gpu(), picture->texture->gpu()) << "one page, so one draw call";

  // The text field above, the picture below, each with its pen at x 100.
  auto field = TextField::create(600, 60, text);
  field->setFontName(BitmapFont::kSystemFont);
  field->setFontSize(kSize);
  field->setColor(0xFFFFFF);
  field->setHAlign("left");
  field->setVAlign("top");
  field->setX(100);
  field->setY(100);
  stage().addChild(field);
  auto batch = QuadBatch::create();
  const Rectangle& b = picture->box;
  batch->addRect({100 + b.x, 300 + b.y, b.width, b.height}, picture->texture, 0xFFFFFF);
  stage().addChild(batch);
  pictures->commit();
  EXPECT_TRUE(picture->ready);
  EXPECT_EQ(pictures->pending(), 0u);
  auto p = frame();
  const Ink glyphs = inkIn(p, {80, 80, 400, 80}), shown = inkIn(p, {80, 280, 400, 80});
  ASSERT_GT(glyphs.sum, 0);
  EXPECT_NEAR(shown.sum, glyphs.sum, 0.1 * glyphs.sum);
  EXPECT_NEAR(shown.x, glyphs.x, 1.5) << "stage units";
  EXPECT_NEAR(shown.y, glyphs.y, 1.5);
}

TEST_F(TextPicturesTest, AFullPageDrawsOverItsOldestRowsAndGrowsForAFrameThatNeedsMore) {
  auto name = [](char c, int i) { return c + std::to_string(i); };
  // One frame asks for more than the first page holds: the rest get none.
  int fitted = 0;
  while (fitted < 100000 && pictures->find(name('F', fitted + 1))) ++fitted;
  ASSERT_LT(fitted, 100000);
  EXPECT_GT(fitted, 1000);
  const int firstHeight = pictures->pageHeight();
  pictures->nextFrame();
  EXPECT_EQ(pictures->pageHeight(), 2 * firstHeight);
  for (int i = 1; i <= fitted + 1; ++i) ASSERT_TRUE(pictures->find(name('F', i))) << i;
  pictures->commit();  // rows of pictures not drawn yet are never drawn over

  // The next frame keeps what it uses and draws over the rows left unused.
  pictures->nextFrame();
  const TextPictures::Picture* kept = pictures->find("F1");
  const std::size_t made = pictures->made();
  for (int i = 1; i <= fitted; ++i) ASSERT_TRUE(pictures->find(name('G', i))) << i;
  EXPECT_EQ(pictures->pageHeight(), 2 * firstHeight) << "it had room by drawing over old rows";
  EXPECT_LT(pictures->size(), std::size_t(2 * fitted + 1)) << "some of the last frame's texts are gone";
  const std::size_t afterNew = pictures->made();
  EXPECT_EQ(afterNew, made + std::size_t(fitted));
  EXPECT_EQ(pictures->find("F1"), kept);
  for (int i = 1; i <= fitted; ++i) pictures->find(name('G', i));
  EXPECT_EQ(pictures->made(), afterNew) << "nothing made in this frame was drawn over";
}

}  // namespace
}  // namespace platform::display
