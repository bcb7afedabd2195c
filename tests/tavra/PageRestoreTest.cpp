// A library's page textures come back after the GL context is lost: the
// next draw in the new context reads the page image again from its file.

#include <gtest/gtest.h>

#include "TavraFixture.h"
#include "platform/render/BatchRenderer.h"
#include "platform/render/Window.h"
#include "tavra/tooles/ZAssetManager.h"

namespace tavra_test {
namespace {

using namespace platform::render;

class PageRestoreTest : public TavraFixture {
 protected:
  void TearDown() override {
    renderer.reset();
    window.reset();
    TavraFixture::TearDown();
  }
  void open() {
    renderer.reset();
    window.reset();
    WindowOptions o;
    o.width = 64;
    o.height = 64;
    o.vsync = false;
    std::string error;
    window = Window::open(o, &error);
    ASSERT_TRUE(window) << error;
    renderer = std::make_unique<BatchRenderer>(window->desktopCore());
    ASSERT_TRUE(renderer->ok()) << renderer->error();
  }
  // The colour a quad of `texture` over the whole target shows.
  std::uint32_t draw(GpuTexture* texture) {
    renderer->beginFrame(window->drawableWidth(), window->drawableHeight(), 64, 64, 0x000000);
    const float xs[4] = {0, 64, 0, 64}, ys[4] = {0, 0, 64, 64};
    Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {xs[i], ys[i], float(i % 2), float(i / 2), 255, 255, 255, 255};
    renderer->drawQuad(v, texture, BlendMode::Normal);
    return renderer->readPixels().at(32, 32);
  }
  std::unique_ptr<Window> window;
  std::unique_ptr<BatchRenderer> renderer;
};

TEST_F(PageRestoreTest, APageDrawnInANewContextIsReadAgainFromItsFile) {
  writeLibrary("assets/equ_assets/g.zmc", library("g", {"p0"}));
  writePage("assets/equ_assets/g", "p0", {{"all", 0, 0, 8, 8}}, 8, 8, 0xFF0000FF);
  tavra::LibPtr lib;
  tavra::ZAssetManager::getInstance().addLoad("g.zmc", {}, [&](const tavra::LibPtr& l, const Value&) { lib = l; },
                                              {}, {}, "/assets/equ_assets");
  tavra::ZAssetManager::getInstance().loadStart();
  ASSERT_TRUE(lib);
  open();
  auto gpu = lib->imgArr[0].t->gpu();
  EXPECT_EQ(draw(gpu.get()), 0xFF0000FFu);
  writePicture("assets/equ_assets/g/p0.png", 8, 8, 0x00FF00FF);  // the file now differs
  EXPECT_EQ(draw(gpu.get()), 0xFF0000FFu);                         // the upload stands
  open();                                                          // the context is gone
  EXPECT_EQ(draw(gpu.get()), 0x00FF00FFu);
}

}  // namespace
}  // namespace tavra_test
