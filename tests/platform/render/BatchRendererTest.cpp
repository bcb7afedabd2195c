// Pixel probes of headless frames drawn straight with the batch renderer.

#include <gtest/gtest.h>

#include "platform/render/BatchRenderer.h"
#include "platform/render/Window.h"

namespace platform::render {
namespace {

// Runs on OpenGL ES 2 and on the desktop GL 3.3 core fallback.
class BatchRendererTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    WindowOptions o;
    o.width = 256;
    o.height = 128;
    o.vsync = false;
    o.desktopGlFirst = GetParam();
    std::string error;
    window = Window::open(o, &error);
    ASSERT_TRUE(window) << error;
    ASSERT_EQ(window->desktopCore(), GetParam()) << window->description();
    renderer = std::make_unique<BatchRenderer>(window->desktopCore());
    ASSERT_TRUE(renderer->ok()) << renderer->error();
    // The stage is twice the pixel size, as a 2048-wide stage on a 1024 window.
    renderer->beginFrame(window->drawableWidth(), window->drawableHeight(), 512, 256, 0x000000);
  }
  void TearDown() override {
    renderer.reset();
    window.reset();
  }

  static void quad(Vertex v[4], float x, float y, float w, float h, std::uint8_t r, std::uint8_t g,
                   std::uint8_t b, std::uint8_t a) {
    const float xs[4] = {x, x + w, x, x + w}, ys[4] = {y, y, y + h, y + h};
    for (int i = 0; i < 4; ++i) v[i] = {xs[i], ys[i], float(i % 2), float(i / 2), r, g, b, a};
  }

  std::unique_ptr<Window> window;
  std::unique_ptr<BatchRenderer> renderer;
};

TEST_P(BatchRendererTest, QuadLandsWhereTheStageSaysAndBlendsPremultiplied) {
  Vertex v[4];
  quad(v, 100, 50, 200, 100, 255, 0, 0, 255);  // pixels 50..150 × 25..75
  renderer->drawQuad(v, nullptr, BlendMode::Normal);
  quad(v, 200, 50, 100, 100, 0, 0, 128, 128);  // half-transparent blue over the right half
  renderer->drawQuad(v, nullptr, BlendMode::Normal);
  Pixels p = renderer->readPixels();
  ASSERT_EQ(p.width, 256);
  ASSERT_EQ(p.height, 128);
  EXPECT_EQ(p.at(60, 30), 0xFF0000FFu);
  EXPECT_EQ(p.at(49, 30) >> 8, 0x000000u);
  EXPECT_EQ(p.at(60, 80) >> 8, 0x000000u);
  std::uint32_t mixed = p.at(140, 50);
  EXPECT_NEAR(int(mixed >> 24), 127, 2);         // red halved
  EXPECT_NEAR(int((mixed >> 8) & 255), 128, 2);  // blue added
}

TEST_P(BatchRendererTest, ClipLimitsDrawingAndBatchesSplitOnState) {
  Vertex v[4];
  renderer->setClip(BatchRenderer::Clip{0, 0, 100, 256});  // pixels 0..50
  quad(v, 0, 0, 512, 256, 0, 255, 0, 255);
  renderer->drawQuad(v, nullptr, BlendMode::Normal);
  renderer->setClip(std::nullopt);
  auto white = GpuTexture::create(Pixels(2, 2));
  quad(v, 400, 200, 10, 10, 255, 255, 255, 255);
  renderer->drawQuad(v, nullptr, BlendMode::Normal);
  renderer->drawQuad(v, nullptr, BlendMode::Normal);  // same state: same batch
  renderer->drawQuad(v, white.get(), BlendMode::Normal);  // plain colour joins a texture's run
  auto other = GpuTexture::create(Pixels(2, 2));
  renderer->drawQuad(v, other.get(), BlendMode::Normal);  // another texture splits
  Pixels p = renderer->readPixels();
  EXPECT_EQ(p.at(10, 64), 0x00FF00FFu);
  EXPECT_EQ(p.at(60, 64) >> 8, 0u);
  EXPECT_EQ(renderer->drawCalls(), 3);
}

// A drawn body is its material's texture under a plain outline: bodies of
// one material go in one submission however many there are, and neither
// colours the other.
TEST_P(BatchRendererTest, BodiesOfOneMaterialShareOneSubmission) {
  Pixels px(1, 1);
  px.rgba = {255, 0, 0, 255};
  auto material = GpuTexture::create(px);
  Vertex v[4];
  for (int n : {1, 10, 100}) {
    renderer->beginFrame(window->drawableWidth(), window->drawableHeight(), 512, 256, 0x000000);
    for (int i = 0; i < n; ++i) {
      quad(v, float(i % 10) * 50, float(i / 10) * 25, 40, 20, 255, 255, 255, 255);
      renderer->drawQuad(v, material.get(), BlendMode::Normal);
      quad(v, float(i % 10) * 50, float(i / 10) * 25, 40, 2, 0, 0, 255, 255);
      renderer->drawQuad(v, nullptr, BlendMode::Normal);
    }
    Pixels p = renderer->readPixels();
    EXPECT_EQ(renderer->drawCalls(), 1) << n << " bodies";
    EXPECT_EQ(p.at(10, 5), 0xFF0000FFu) << "the texture under the outline";
    EXPECT_EQ(p.at(10, 0), 0x0000FFFFu) << "the outline in its own colour";
  }
}

TEST_P(BatchRendererTest, TexturesUploadOnFirstDraw) {
  Pixels px(2, 1);
  px.rgba = {255, 255, 0, 255, 0, 255, 255, 255};
  auto tex = GpuTexture::create(px);
  tex->setSmoothing(false);
  EXPECT_FALSE(tex->pendingPixels().empty());
  Vertex v[4];
  quad(v, 0, 0, 512, 256, 255, 255, 255, 255);
  renderer->drawQuad(v, tex.get(), BlendMode::Normal);
  Pixels p = renderer->readPixels();
  EXPECT_TRUE(tex->pendingPixels().empty());
  EXPECT_EQ(p.at(10, 10), 0xFFFF00FFu);
  EXPECT_EQ(p.at(250, 10), 0x00FFFFFFu);
}

// Mipmap levels are made from the pixels as they upload: a checker of black
// and white drawn at a sixteenth of its side reads as their mean, and each
// level halves the one above (an odd last column counted twice).
TEST_P(BatchRendererTest, MipmapsComeFromThePixelsAndAverageThem) {
  Pixels checker(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      for (int c = 0; c < 4; ++c) checker.rgba[(std::size_t(y) * 64 + x) * 4 + c] = (x + y) % 2 ? 255 : c == 3 ? 255 : 0;
  auto tex = GpuTexture::create(checker);
  tex->setMipmaps(true);
  Vertex v[4];
  quad(v, 0, 0, 8, 8, 255, 255, 255, 255);  // 4 × 4 pixels
  renderer->drawQuad(v, tex.get(), BlendMode::Normal);
  Pixels p = renderer->readPixels();
  EXPECT_NEAR(int(p.at(2, 2) >> 24), 128, 2);
  EXPECT_EQ(p.at(2, 2) & 255, 255u);

  Pixels odd(3, 1);
  odd.rgba = {0, 0, 0, 0, 100, 100, 100, 100, 201, 201, 201, 201};
  Pixels half = GpuTexture::halved(odd);
  ASSERT_EQ(half.width, 1);
  ASSERT_EQ(half.height, 1);
  EXPECT_EQ(half.rgba[0], 50);  // (0 + 100 + 0 + 100 + 2) / 4: the one row counts twice
  Pixels small = GpuTexture::halved(Pixels(5, 2));
  EXPECT_EQ(small.width, 2);
  EXPECT_EQ(small.height, 1);
}

INSTANTIATE_TEST_SUITE_P(Contexts, BatchRendererTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "DesktopCore" : "Es2"; });

}  // namespace
}  // namespace platform::render
