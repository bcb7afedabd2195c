// Pixel probes of headless frames of the whole display tree: a 1024 × 768
// window shows the 2048 × 1536 stage, so stage point (x, y) is pixel (x/2, y/2).

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "StageFixture.h"
#include "platform/core/Context.h"
#include "platform/display/Application.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/display/TextureAtlas.h"
#include "platform/render/ImageCodec.h"
#include "support/TempDir.h"

namespace platform::display {
namespace {

// Draws real frames without a visible window and compares single pixels with colours worked out by
// hand. The tests add objects to the application's stage, call step to run and draw a frame, then
// read the picture through capture. Probes are given in stage units, while loops over the raw
// picture use window pixels, half as large in number. The last test builds its own application and
// checks the screenshot file that a full run leaves. Atlas pictures come from the folder named
// here, found through an environment variable or a built-in default.
std::string fixture(const std::string& name) {
  const char* src = std::getenv("LABBENCH_SOURCE_DIR");
  return std::string(src ? src : LB_DEFAULT_SOURCE_DIR) + "/tests/fixtures/atlas/" + name;
}

// The window on black, as every display test has it.
using FramePixelsTest = StageFixture;

TEST_F(FramePixelsTest, QuadsBlendAndClip) {
  Stage& stage = app->stage();
  EXPECT_EQ(stage.stageWidth(), 2048);
  EXPECT_EQ(stage.stageHeight(), 1536);
  auto red = Quad::create(200, 100, 0xFF0000);
  red->setX(100);
  red->setY(100);
  stage.addChild(red);
  // The veil lies half over the red quad (x 200 to 300) and half over the black stage (x 300 to
  // 400), so one object gives both blends.
  auto veil = Quad::create(200, 100, 0xFFFFFF);
  veil->setX(200);
  veil->setY(100);
  veil->setAlpha(0.5);
  stage.addChild(veil);
  auto holder = Sprite::create();
  holder->setX(1000);
  holder->setY(1000);
  // The clip is in the holder's own units: on the stage it shows only 1000 to 1100 each way of a
  // 400 × 400 quad.
  holder->setClipRect(Rectangle{0, 0, 100, 100});
  holder->addChild(Quad::create(400, 400, 0x00FF00));
  stage.addChild(holder);
  auto hidden = Quad::create(100, 100, 0x0000FF);
  hidden->setX(1500);
  hidden->setAlpha(0);
  stage.addChild(hidden);

  app->step();
  auto p = app->capture();
  ASSERT_EQ(p.width, 1024);
  EXPECT_EQ(rgb(p, 150, 150), 0xFF0000u);
  std::uint32_t pink = rgb(p, 250, 150);  // half white over red
  EXPECT_EQ(channel(pink, 16), 255);
  EXPECT_NEAR(channel(pink, 8), 128, 2);
  std::uint32_t grey = rgb(p, 350, 150);  // half white over black
  EXPECT_NEAR(channel(grey, 0), 128, 2);
  EXPECT_EQ(rgb(p, 1050, 1050), 0x00FF00u);
  EXPECT_EQ(rgb(p, 1150, 1050), 0u);  // clipped away
  EXPECT_EQ(rgb(p, 1050, 1150), 0u);
  EXPECT_EQ(rgb(p, 1550, 50), 0u);                           // alpha 0 draws nothing
  EXPECT_EQ(stage.hitTest({1550, 50}, true), hidden.get());  // but still takes touches
}

TEST_F(FramePixelsTest, AtlasImagesDrawTheirRegionsInsideTheirFrames) {
  // The lambda is called on the spot to read the whole descriptor into one string, since create
  // takes the XML text and not a path.
  auto atlas = TextureAtlas::create(Texture::fromFile(fixture("test_atlas.png")), [] {
    std::ifstream in(fixture("test_atlas.xml"));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }());
  ASSERT_TRUE(atlas);
  auto gear = Image::create(atlas->getTexture("gear0000"));  // red
  gear->setScale(4);                                         // 128 × 128 at (0, 0)
  auto blue = Image::create(atlas->getTexture("gear0001"));
  blue->setScale(4);
  blue->setX(400);
  blue->setColor(0x808080);                                  // tinted darker
  auto weight = Image::create(atlas->getTexture("weight"));  // green disc, frame offset 8
  weight->setScale(4);
  weight->setX(800);
  app->stage().addChild(gear);
  app->stage().addChild(blue);
  app->stage().addChild(weight);
  app->step();
  auto p = app->capture();
  EXPECT_EQ(rgb(p, 64, 64), 0xFF0000u);
  // The tint multiplies each channel: full blue 255 × 128 / 255 = 128, while red stays 0.
  EXPECT_NEAR(channel(rgb(p, 464, 64), 0), 128, 2);
  EXPECT_EQ(channel(rgb(p, 464, 64), 16), 0);
  // Four units into the picture at scale 4, which is still inside the 8-unit border.
  EXPECT_EQ(rgb(p, 800 + 16, 16), 0u);         // the empty frame border
  EXPECT_EQ(rgb(p, 800 + 96, 96), 0x00FF00u);  // the disc's centre: (8 + 16) × 4
  // The width counts the empty border as well: a 48-unit frame × 4.
  EXPECT_EQ(weight->width(), 192);
}

TEST_F(FramePixelsTest, TextIsDrawnInsideItsBox) {
  // On a white stage only the text can give dark pixels, so counting those outside the box shows
  // any spill.
  app->stage().setColor(0xFFFFFF);
  auto text = TextField::create(800, 120, "弹簧测力计 Newton");
  text->setFontName("微软雅黑");
  text->setFontSize(60);
  text->setColor(0x000000);
  text->setX(200);
  text->setY(200);
  app->stage().addChild(text);
  app->step();
  auto p = app->capture();
  int dark = 0, outside = 0;
  for (int y = 0; y < 768; ++y)
    for (int x = 0; x < 1024; ++x) {
      // A captured pixel is 0xRRGGBBAA; the shift drops alpha so that channel reads red at bit 16.
      bool isDark = channel(p.at(x, y) >> 8, 16) < 100;
      // The 800 × 120 box at (200, 200) in window pixels: x from 100 to 500, y from 100 to 160.
      bool inBox = x >= 100 && x < 500 && y >= 100 && y < 160;
      if (isDark && inBox) ++dark;
      if (isDark && !inBox) ++outside;
    }
  EXPECT_GT(dark, 500);
  EXPECT_EQ(outside, 0);
  Rectangle tb = text->textBounds();
  EXPECT_GT(tb.width, 300);
  EXPECT_LT(tb.width, 800);
  EXPECT_GT(tb.x, 0);  // centred

  text->setAutoSize(TextField::AutoSize::Both);
  EXPECT_NEAR(text->width(), tb.width, 1);
  text->setAutoSize(TextField::AutoSize::Vertical);
  // The line measured more than 300 units, so at a width of 200 it needs two lines or more, and
  // only the height may grow.
  text->setWidth(200);
  EXPECT_GT(text->height(), 2 * tb.height - 1);  // wrapped onto more lines
}

TEST_F(FramePixelsTest, FramesAreDeterministicAndTheStageFollowsResizes) {
  auto spin = Quad::create(400, 40, 0xFFFFFF);
  spin->setX(1024);
  spin->setY(768);
  // The pivot is the middle of the 400 × 40 bar and stands at the stage's centre, so the bar spins
  // in place.
  spin->setPivotX(200);
  spin->setPivotY(20);
  app->stage().addChild(spin);
  double seen = 0;
  app->addFrameHandler([&](double ms) {
    seen += ms;
    spin->setRotation(seen / 1000.0);
  });
  for (int i = 0; i < 30; ++i) app->step();
  // Each step passes a fixed 16.667 ms however long it really took, so 30 steps come to 500.01 ms
  // and the angle is the same on each run.
  EXPECT_NEAR(seen, 30 * 16.667, 1e-6);
  EXPECT_EQ(app->frameCount(), 30);
  auto first = app->capture();
  auto again = app->capture();
  EXPECT_EQ(first.rgba, again.rgba);  // capturing runs no frame
  EXPECT_NEAR(app->clock().now(), 30 * 16.667, 1e-6);

  app->window()->setSize(800, 400);
  // The new size shows on the stage after a step: 2048 × 400 / 800 = 1024.
  app->step();
  EXPECT_EQ(app->stage().stageWidth(), 2048);
  EXPECT_EQ(app->stage().stageHeight(), 1024);
}

TEST(ApplicationRunTest, RunsTheAskedFramesAndWritesTheScreenshot) {
  test_support::TempDir folder;
  const std::string shot = (folder / "run_shot.png").string();
  ApplicationOptions o;
  // A frame count lets run end by itself and return 0.
  o.frames = 5;
  o.frameMs = 10;
  o.screenshot = shot;
  o.appDir = testAppDir();
  {
    // The application lives in its own block, so it is destroyed before the context is reset
    // below.
    Application app(o);
    ASSERT_TRUE(app.open());
    app.stage().addChild(Quad::create(2048, 1536, 0x336699));
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(app.frameCount(), 5);
  }
  core::Context::current().reset();
  auto pixels = render::ImageCodec::decodeFile(shot);
  ASSERT_TRUE(pixels);
  EXPECT_EQ(pixels->width, 1024);
  // The quad covers the whole stage, so the middle pixel has its colour, here with the alpha byte
  // FF at the end.
  EXPECT_EQ(pixels->at(512, 384), 0x336699FFu);
}

}  // namespace
}  // namespace platform::display
