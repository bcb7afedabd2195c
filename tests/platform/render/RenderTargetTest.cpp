// Stencil masks, render targets and textures made again after a lost
// context, drawn straight with the batch renderer on OpenGL ES 2 and on the
// desktop GL 3.3 core fallback.

#include <gtest/gtest.h>

#include "platform/render/BatchRenderer.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Window.h"

namespace platform::render {
namespace {

// Every test starts with a frame already begun. The stage has the size asked for the window, so
// rect coordinates and readPixels probes use the same units.
class RenderTargetTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { open(); }
  void TearDown() override {
    // The renderer goes before the window because its GL objects live in the window's context.
    renderer.reset();
    window.reset();
  }
  // Also called in the middle of a test to replace the context, which is why it first tears down
  // what is there.
  void open() {
    renderer.reset();
    window.reset();
    WindowOptions o;
    o.width = 256;
    o.height = 128;
    o.vsync = false;
    o.desktopGlFirst = GetParam();
    std::string error;
    window = Window::open(o, &error);
    ASSERT_TRUE(window) << error;
    renderer = std::make_unique<BatchRenderer>(window->desktopCore());
    ASSERT_TRUE(renderer->ok()) << renderer->error();
    EXPECT_EQ(BatchRenderer::current(), renderer.get());
    renderer->beginFrame(window->drawableWidth(), window->drawableHeight(), 256, 128, 0x000000);
  }
  // The colour is packed as 0xRRGGBBAA, the same layout Pixels::at returns, and is taken as
  // premultiplied. Corners go top-left, top-right, bottom-left, bottom-right, with texture
  // coordinates spanning the whole texture.
  void rect(float x, float y, float w, float h, std::uint32_t rgba, GpuTexture* texture = nullptr) {
    const float xs[4] = {x, x + w, x, x + w}, ys[4] = {y, y, y + h, y + h};
    Vertex v[4];
    for (int i = 0; i < 4; ++i)
      v[i] = {xs[i],
              ys[i],
              float(i % 2),
              float(i / 2),
              std::uint8_t(rgba >> 24),
              std::uint8_t(rgba >> 16),
              std::uint8_t(rgba >> 8),
              std::uint8_t(rgba)};
    renderer->drawQuad(v, texture, BlendMode::Normal);
  }

  // Declared before the renderer, so it would also be destroyed after it if TearDown left them
  // set.
  std::unique_ptr<Window> window;
  std::unique_ptr<BatchRenderer> renderer;
};

TEST_P(RenderTargetTest, MasksNestAndCloseAgain) {
  // Between begin and end, a rectangle shapes the mask instead of showing as colour. Closing a
  // mask redraws the shape that opened it, and nested masks close innermost first.
  auto mask = [&](float x, float y, float w, float h, bool open) {
    open ? renderer->beginMask() : renderer->beginUnmask();
    rect(x, y, w, h, 0xFFFFFFFF);
    open ? renderer->endMask() : renderer->endUnmask();
  };
  mask(0, 0, 128, 128, true);  // the left half
  mask(0, 0, 256, 64, true);   // and the top half: the top-left quarter
  EXPECT_EQ(renderer->maskDepth(), 2);
  rect(0, 0, 256, 128, 0xFF0000FF);
  mask(0, 0, 256, 64, false);  // back to the left half
  // With only the left half open, this covers all the red from the smaller quarter, so any red
  // left would mean the mask had not widened again.
  rect(0, 0, 256, 128, 0x00FF00FF);
  mask(0, 0, 128, 128, false);
  EXPECT_EQ(renderer->maskDepth(), 0);
  rect(200, 100, 56, 28, 0x0000FFFF);
  Pixels p = renderer->readPixels();
  EXPECT_EQ(p.at(10, 10), 0x00FF00FFu);  // the green covers the red in the left half
  EXPECT_EQ(p.at(10, 100), 0x00FF00FFu);
  // This point is inside the second mask but outside the first, so it shows that nesting
  // intersects the masks.
  EXPECT_EQ(p.at(200, 10), 0x000000FFu);  // nothing drawn through a closed mask
  EXPECT_EQ(p.at(150, 100), 0x000000FFu);
  EXPECT_EQ(p.at(220, 110), 0x0000FFFFu);  // free again
}

TEST_P(RenderTargetTest, PictureMasksByItsOpaquePixels) {
  Pixels half(2, 1);
  half.rgba = {255, 255, 255, 255, 255, 255, 255, 40};  // the right texel almost transparent
  auto tex = GpuTexture::create(half);
  // Without smoothing the alpha steps from 255 to 40 at x = 128; blending would turn it into a
  // ramp and move the mask's border.
  tex->setSmoothing(false);
  renderer->beginMask();
  rect(0, 0, 256, 128, 0xFFFFFFFF, tex.get());
  renderer->endMask();
  rect(0, 0, 256, 128, 0xFF0000FF);
  Pixels p = renderer->readPixels();
  EXPECT_EQ(p.at(60, 60), 0xFF0000FFu);
  EXPECT_EQ(p.at(200, 60), 0x000000FFu);
}

TEST_P(RenderTargetTest, TargetsKeepTheirOwnClipAndMasksAndReadTopRowFirst) {
  // The window gets a clip 64 wide and a mask 32 wide, so that later probes can tell which of the
  // two stopped a pixel.
  renderer->setClip(BatchRenderer::Clip{0, 0, 64, 128});
  renderer->beginMask();
  rect(0, 0, 32, 128, 0xFFFFFFFF);
  renderer->endMask();
  auto target = RenderTarget::create(64, 32);
  ASSERT_TRUE(target);
  ASSERT_TRUE(renderer->pushTarget(*target));
  EXPECT_EQ(renderer->maskDepth(), 0);
  // clear takes 0xAARRGGBB, unlike rect, so this reads back below as 0x00000080.
  renderer->clear(0x80000000);    // half-transparent black
  rect(0, 0, 64, 8, 0xFF0000FF);  // the top rows, the whole width
  Pixels t = renderer->readPixels();
  ASSERT_EQ(t.width, 64);
  ASSERT_EQ(t.height, 32);
  // x = 60 is outside the window's 32-wide mask, so red here shows that the mask does not reach
  // into the target. Red in row 2 and not in row 20 shows the top row is read first.
  EXPECT_EQ(t.at(60, 2), 0xFF0000FFu);
  EXPECT_EQ(t.at(60, 20), 0x00000080u);
  renderer->popTarget();
  EXPECT_EQ(renderer->maskDepth(), 1);
  // The target's texture drawn into the window, still clipped and masked there.
  rect(0, 0, 256, 64, 0xFFFFFFFF, target->texture().get());
  // The 64 by 32 texture is stretched over 256 by 64, so its 8 red rows fill the window's top 16
  // and all three probes at y = 5 aim at red.
  Pixels p = renderer->readPixels();
  EXPECT_EQ(p.at(10, 5), 0xFF0000FFu);
  EXPECT_EQ(p.at(40, 5), 0x000000FFu);   // outside the mask
  EXPECT_EQ(p.at(100, 5), 0x000000FFu);  // outside the clip
  EXPECT_FALSE(RenderTarget::create(0, 10));
}

TEST_P(RenderTargetTest, ACopyOfATargetDrawsAsTheTargetItselfDoes) {
  auto target = RenderTarget::create(256, 128);
  ASSERT_TRUE(target);
  target->texture()->setSmoothing(false);
  ASSERT_TRUE(renderer->pushTarget(*target, true));
  renderer->clear(0);
  rect(10, 10, 50, 20, 0xFF0000FF);
  rect(30, 20, 60, 40, 0x00FF0080);  // half-transparent green (premultiplied) over it
  renderer->popTarget();
  auto copy = renderer->copyOf(*target);
  ASSERT_TRUE(copy);
  EXPECT_NE(copy.get(), target->texture().get());
  // The copy takes over the smoothing setting made on the target's texture, which the exact
  // comparison below relies on.
  EXPECT_FALSE(copy->smoothing());
  // Each drawn over the whole window: texel for texel the same.
  rect(0, 0, 256, 128, 0xFFFFFFFF, target->texture().get());
  const Pixels fromTarget = renderer->readPixels();
  // Wipes the first picture so that a copy which drew nothing could not pass on leftover pixels.
  renderer->clear(0xFF000000);
  rect(0, 0, 256, 128, 0xFFFFFFFF, copy.get());
  const Pixels fromCopy = renderer->readPixels();
  EXPECT_TRUE(fromCopy.rgba == fromTarget.rgba);
  int red = 0, mixed = 0;
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 256; ++x) {
      red += fromCopy.at(x, y) == 0xFF0000FFu;
      // The source is added to the red scaled by 1 - 128/255, leaving 127 red and full green with
      // alpha 128 + 127 = 255. 0x80 allows for rounding.
      mixed += fromCopy.at(x, y) == 0x7FFF00FFu || fromCopy.at(x, y) == 0x80FF00FFu;
    }
  // Two blank pictures would also compare equal, so both colours must really be present.
  EXPECT_GT(red, 0);
  EXPECT_GT(mixed, 0) << "the green blended over the red as in the target";
}

TEST_P(RenderTargetTest, TexturesUploadAgainInANewContextFromTheirSources) {
  Pixels yellow(1, 1);
  yellow.rgba = {255, 255, 0, 255};
  int reads = 0;
  auto fromSource = GpuTexture::create(yellow, [&] {
    ++reads;
    Pixels again(1, 1);
    // Cyan differs from the original yellow, so the colour on screen tells a fresh read from
    // reused pixels.
    again.rgba = {0, 255, 255, 255};  // what the source gives now
    return again;
  });
  Pixels magenta(1, 1);
  magenta.rgba = {255, 0, 255, 255};
  auto kept = GpuTexture::create(magenta);
  rect(0, 0, 128, 128, 0xFFFFFFFF, fromSource.get());
  rect(128, 0, 128, 128, 0xFFFFFFFF, kept.get());
  Pixels before = renderer->readPixels();
  EXPECT_EQ(before.at(60, 60), 0xFFFF00FFu);
  // The first upload uses the pixels handed to create, so the source has not been asked yet.
  EXPECT_EQ(reads, 0);
  EXPECT_TRUE(fromSource->pendingPixels().empty());
  unsigned generation = GpuTexture::contextGeneration();
  // The texture objects outlive the context they were uploaded to, and the next draw has to upload
  // them again.
  open();  // the old context is gone
  EXPECT_GT(GpuTexture::contextGeneration(), generation);
  rect(0, 0, 128, 128, 0xFFFFFFFF, fromSource.get());
  rect(128, 0, 128, 128, 0xFFFFFFFF, kept.get());
  Pixels after = renderer->readPixels();
  // One read serves the new context.
  EXPECT_EQ(reads, 1);
  EXPECT_EQ(after.at(60, 60), 0x00FFFFFFu);
  // This texture was given no source function, so its own pixels must have been restored.
  EXPECT_EQ(after.at(200, 60), 0xFF00FFFFu);
  EXPECT_EQ(kept->sourcePixels().at(0, 0), 0xFF00FFFFu);
}

INSTANTIATE_TEST_SUITE_P(Contexts, RenderTargetTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "DesktopCore" : "Es2"; });

}  // namespace
}  // namespace platform::render
