// Pixel probes of stencil masks, render textures drawn back, the stage
// snapshot, each blend mode, quad batches, and textures that come back
// after the GL context was lost.

#include <cmath>
#include <filesystem>

#include "StageFixture.h"
#include "platform/display/Canvas.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/QuadBatch.h"
#include "platform/display/RenderTexture.h"
#include "platform/display/Sprite.h"
#include "platform/render/ImageCodec.h"
#include "support/TempDir.h"

namespace platform::display {
namespace {

using render::BlendMode;

std::shared_ptr<Canvas> disc(double x, double y, double r) {
  auto c = Canvas::create();
  c->graphics().beginFill(0xFFFFFF);
  c->graphics().drawCircle(x, y, r);
  c->graphics().endFill();
  return c;
}

// A 64 × 64 picture: opaque on its left half, transparent on the right.
std::shared_ptr<Texture> halfOpaque() {
  render::Pixels p(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 32; ++x) p.rgba[(std::size_t(y) * 64 + x) * 4 + 3] = 255;
  return Texture::fromPixels(std::move(p));
}

using MaskTest = StageFixture;

TEST_F(MaskTest, ImageShowsOnlyInsideItsMask) {
  auto img = Image::create(Texture::fromColor(400, 400, 0xFFFF0000));
  img->setX(200);
  img->setY(200);
  img->setMask(disc(200, 200, 150));  // in the image's units: centred on it
  stage().addChild(img);
  auto after = Quad::create(100, 100, 0x00FF00);  // drawn after the mask closed
  after->setX(1500);
  stage().addChild(after);
  auto p = frame();
  EXPECT_EQ(rgb(p, 400, 400), 0xFF0000u);
  EXPECT_EQ(rgb(p, 220, 220), 0u);  // a corner of the image, outside the disc
  EXPECT_EQ(rgb(p, 400, 260), 0xFF0000u);
  EXPECT_EQ(rgb(p, 1550, 50), 0x00FF00u);
  EXPECT_EQ(stage().hitTest({400, 400}, true), img.get());
  EXPECT_EQ(stage().hitTest({220, 220}, true), &stage());  // no touch outside the mask
}

TEST_F(MaskTest, PictureMasksByItsOpaquePartAndMasksNest) {
  auto holder = Sprite::create();
  holder->addChild(Quad::create(640, 640, 0x0000FF));
  auto mask = Image::create(halfOpaque());
  mask->setScaleX(10);  // opaque over x 0..320, for the whole holder's height
  mask->setScaleY(25);
  holder->setMask(mask);
  auto inner = Sprite::create();
  inner->addChild(Quad::create(640, 640, 0xFFFFFF));
  inner->setY(700);
  inner->setMask(disc(320, 320, 200));
  holder->addChild(inner);  // inside both masks: the disc cut to the left half
  stage().addChild(holder);
  auto p = frame();
  EXPECT_EQ(rgb(p, 100, 300), 0x0000FFu);
  EXPECT_EQ(rgb(p, 500, 300), 0u);
  EXPECT_EQ(rgb(p, 300, 1020), 0xFFFFFFu);
  EXPECT_EQ(rgb(p, 360, 1020), 0u);  // in the disc, but right of the picture's opaque half
  EXPECT_EQ(rgb(p, 20, 720), 0u);    // left half, outside the disc
  EXPECT_EQ(rgb(p, 300, 1350), 0u);  // below everything
}

TEST_F(MaskTest, MaskOnTheDisplayListMasksWhereItStandsAndIsNotDrawn) {
  auto shape = disc(0, 0, 100);
  shape->setX(1000);
  shape->setY(500);
  stage().addChild(shape);
  auto q = Quad::create(2048, 1536, 0xFF00FF);
  q->setMask(shape);
  stage().addChild(q);
  auto p = frame();
  EXPECT_EQ(rgb(p, 1000, 500), 0xFF00FFu);
  EXPECT_EQ(rgb(p, 1150, 500), 0u);
  q->setMask(nullptr);  // no longer a mask: drawn again, white under the quad
  shape->setX(100);
  EXPECT_EQ(rgb(frame(), 1150, 500), 0xFF00FFu);
}

TEST_F(MaskTest, BlendModesCombineWithWhatIsUnder) {
  // Under every probe: grey 0x808080; over it, the source drawn with the mode.
  struct Case {
    BlendMode mode;
    std::uint32_t source;  // 0xRRGGBB at alpha 1
    std::uint32_t expected;
  };
  const std::vector<Case> cases = {
      {BlendMode::Normal, 0x2040FF, 0x2040FF},   {BlendMode::Add, 0x2040FF, 0xA0C0FF},
      {BlendMode::Multiply, 0x2040FF, 0x102080}, {BlendMode::Screen, 0x2040FF, 0x90A0FF},
      {BlendMode::None, 0x2040FF, 0x2040FF},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    auto under = Quad::create(100, 100, 0x808080);
    under->setX(100 + 200 * double(i));
    stage().addChild(under);
    auto over = Quad::create(100, 100, cases[i].source);
    over->setX(under->x());
    over->setBlendMode(cases[i].mode);
    stage().addChild(over);
  }
  auto p = frame();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    std::uint32_t got = rgb(p, 150 + 200 * double(i), 50);
    for (int s : {16, 8, 0})
      EXPECT_NEAR(channel(got, s), channel(cases[i].expected, s), 2) << "mode " << int(cases[i].mode);
  }
}

TEST_F(MaskTest, HalfTransparentSourceOnNoneReplacesAndOnEraseCuts) {
  auto rt = RenderTexture::create(100, 100);
  ASSERT_TRUE(rt);
  auto red = Quad::create(100, 100, 0xFF0000);
  ASSERT_TRUE(rt->draw(*red));
  auto veil = Quad::create(50, 100, 0x0000FF);
  veil->setAlpha(0.5);
  rt->draw(*veil, std::nullopt, 1, BlendMode::None);  // the left half becomes half-transparent blue
  auto cut = Quad::create(50, 100, 0xFFFFFF);
  Matrix right;
  right.translate(50, 0);
  rt->draw(*cut, right, 1, BlendMode::Erase);  // the right half is erased
  auto px = rt->readPixels();
  ASSERT_EQ(px.width, 100);
  std::uint32_t left = px.at(25, 50);
  EXPECT_EQ(left >> 24, 0u);
  EXPECT_NEAR(int((left >> 8) & 255), 255, 3);  // straight blue
  EXPECT_NEAR(int(left & 255), 128, 2);
  EXPECT_EQ(px.at(75, 50) & 255, 0u);
}

TEST_F(MaskTest, RenderTextureDrawnBackShowsWhatWasDrawnIntoIt) {
  auto rt = RenderTexture::create(200, 100);
  ASSERT_TRUE(rt);
  auto scene = Sprite::create();
  scene->addChild(Quad::create(100, 100, 0xFF0000));
  auto green = Quad::create(100, 100, 0x00FF00);
  green->setX(100);
  scene->addChild(green);
  ASSERT_TRUE(rt->draw(*scene));
  auto px = rt->readPixels();
  EXPECT_EQ(px.at(10, 10), 0xFF0000FFu);  // top row first
  EXPECT_EQ(px.at(150, 90), 0x00FF00FFu);
  auto img = Image::create(rt);
  img->setScale(2);
  img->setX(400);
  img->setY(400);
  stage().addChild(img);
  auto p = frame();
  EXPECT_EQ(rgb(p, 420, 420), 0xFF0000u);  // the red half where it was, not upside down
  EXPECT_EQ(rgb(p, 780, 580), 0x00FF00u);
  EXPECT_EQ(rgb(p, 820, 420), 0u);
  rt->clear(0xFF0000FF);
  EXPECT_EQ(rgb(frame(), 420, 420), 0x0000FFu);
}

TEST_F(MaskTest, MasksWorkInsideARenderTexture) {
  auto rt = RenderTexture::create(200, 200);
  auto q = Quad::create(200, 200, 0xFFFFFF);
  q->setMask(disc(100, 100, 50));
  rt->draw(*q);
  auto px = rt->readPixels();
  EXPECT_EQ(px.at(100, 100), 0xFFFFFFFFu);
  EXPECT_EQ(px.at(10, 10), 0u);
}

TEST_F(MaskTest, StageSnapshotIsScaledWithWhiteWhereNothingIsDrawn) {
  auto q = Quad::create(1024, 768, 0x000000);
  stage().addChild(q);
  stage().setColor(0x123456);  // the window's background is not in the picture
  auto p = RenderTexture::snapshot(stage(), 0.15);
  EXPECT_EQ(p.width, 307);
  EXPECT_EQ(p.height, 230);
  EXPECT_EQ(p.at(10, 10), 0x000000FFu);
  EXPECT_EQ(p.at(200, 200), 0xFFFFFFFFu);
}

TEST_F(MaskTest, QuadBatchStampsQuadsAndImagesAsTheyWereAdded) {
  auto batch = QuadBatch::create();
  auto stamp = Quad::create(100, 100, 0xFF0000);
  for (int i = 0; i < 3; ++i) {
    stamp->setX(200.0 * i);
    batch->addQuad(*stamp, 1.0 - 0.5 * i);  // 1, 0.5, 0
  }
  auto img = Image::create(Texture::fromColor(10, 10, 0xFF00FF00));
  img->setScale(10);
  img->setY(300);
  batch->addImage(*img);
  stamp->setX(1000);  // changing the stamp later moves nothing
  EXPECT_EQ(batch->numQuads(), 4);
  stage().addChild(batch);
  auto p = frame();
  EXPECT_EQ(rgb(p, 50, 50), 0xFF0000u);
  EXPECT_NEAR(channel(rgb(p, 250, 50), 16), 128, 2);
  EXPECT_EQ(rgb(p, 450, 50), 0u);
  EXPECT_EQ(rgb(p, 50, 350), 0x00FF00u);
  EXPECT_EQ(rgb(p, 1050, 50), 0u);
  Rectangle b = batch->getBounds(nullptr);
  EXPECT_EQ(b, (Rectangle{0, 0, 500, 400}));
  batch->reset();
  EXPECT_EQ(batch->numQuads(), 0);
  EXPECT_EQ(rgb(frame(), 50, 50), 0u);
  // More quads than one draw call can take: 200 × 100 stamps of 10 × 10.
  auto small = Quad::create(10, 10, 0x00FFFF);
  for (int i = 0; i < 20000; ++i) {
    small->setX(10.0 * (i % 200));
    small->setY(10.0 * (i / 200));
    batch->addQuad(*small);
  }
  auto all = frame();
  EXPECT_EQ(rgb(all, 5, 5), 0x00FFFFu);
  EXPECT_EQ(rgb(all, 1995, 995), 0x00FFFFu);  // the last one
  EXPECT_EQ(rgb(all, 1995, 1005), 0u);
}

TEST_F(MaskTest, TexturesComeBackFromTheirSourcesAfterALostContext) {
  auto fromPixels = Texture::fromColor(8, 8, 0xFF00FFFF);
  render::Pixels orange(8, 8);
  for (std::size_t i = 0; i < orange.rgba.size(); i += 4)
    orange.rgba[i] = 255, orange.rgba[i + 1] = 128, orange.rgba[i + 3] = 255;
  test_support::TempDir folder;
  const std::string file = (folder / "orange.png").string();
  ASSERT_TRUE(render::ImageCodec::writePng(file, orange));
  auto fromFile = Texture::fromFile(file);
  ASSERT_TRUE(fromFile);
  auto rt = RenderTexture::create(8, 8);
  auto fill = Quad::create(8, 8, 0xFFFF00);
  rt->draw(*fill);
  int redraws = 0;
  rt->setRedraw([&](RenderTexture& t) {
    ++redraws;
    t.draw(*fill);
  });
  auto plain = RenderTexture::create(8, 8);
  plain->draw(*fill);
  auto show = [&] {
    for (auto [t, x] : {std::pair<std::shared_ptr<Texture>, double>{fromPixels, 0},
                        {rt, 100},
                        {plain, 200},
                        {fromFile, 300}}) {
      auto img = Image::create(t);
      img->setScale(8);
      img->setX(x);
      stage().addChild(img);
    }
    return frame();
  };
  auto before = show();
  EXPECT_EQ(rgb(before, 30, 30), 0x00FFFFu);
  EXPECT_EQ(rgb(before, 130, 30), 0xFFFF00u);
  EXPECT_EQ(rgb(before, 330, 30), 0xFF8000u);
  EXPECT_FALSE(rt->contentLost());
  // The window and its context go; a new one comes.
  app.close();
  open();
  EXPECT_TRUE(rt->contentLost());
  auto after = show();
  EXPECT_EQ(rgb(after, 30, 30), 0x00FFFFu);   // uploaded again from its pixels
  EXPECT_EQ(rgb(after, 330, 30), 0xFF8000u);  // read again from its file
  std::filesystem::remove(file);
  EXPECT_EQ(rgb(after, 130, 30), 0xFFFF00u);  // drawn again by its callback
  EXPECT_EQ(redraws, 1);
  EXPECT_FALSE(rt->contentLost());
  EXPECT_EQ(rgb(after, 230, 30), 0u);  // no callback: empty, and it says so
  EXPECT_TRUE(plain->contentLost());
}

}  // namespace
}  // namespace platform::display
