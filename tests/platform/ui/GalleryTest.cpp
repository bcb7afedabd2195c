// The gallery of every control, drawn headless in the deterministic frame
// mode and written to gallery.png beside the test (for looking at), with a
// few pixel probes: a 1024 × 768 window shows the 2048 × 1536 stage, so
// stage point (x, y) is pixel (x/2, y/2).

#include <gtest/gtest.h>

#include <cstdlib>

#include "Gallery.h"
#include "platform/core/Context.h"
#include "platform/ui/FocusManager.h"
#include "support/HeadlessApp.h"

namespace platform::ui {
namespace {

using test_support::HeadlessApp;

TEST(GalleryTest, EveryControlDrawsHeadless) {
  HeadlessApp app;
  ASSERT_TRUE(app.open());
  FocusManager::instance().install(app->stagePtr(), app->nativeStage());
  auto gallery = Gallery::create();
  app.stage().addChild(gallery);
  app.step();
  gallery->open();
  ASSERT_TRUE(gallery->callout());
  // 0.2 s into the navigator's slide: both screens show, half each.
  app.step(12);
  EXPECT_TRUE(gallery->navigator()->isTransitionActive());

  render::Pixels shot = app.capture();
  ASSERT_FALSE(shot.empty());
  std::string error;
  EXPECT_TRUE(app->saveScreenshot("gallery.png", &error)) << error;

  // The slider stands at 9.8 of 20, the second tab is selected (teal).
  EXPECT_DOUBLE_EQ(gallery->slider()->value(), 9.8);
  display::Rectangle tab = gallery->tabBar()->tabs()[1]->getBounds(nullptr);
  EXPECT_EQ(HeadlessApp::rgb(shot, tab.x + 6, tab.y + 6), 0x3FA7A3u);
  EXPECT_DOUBLE_EQ(tab.width, 237);
  // The panel's content is clipped: nothing of it shows below its view.
  display::Rectangle panel = gallery->panel()->getBounds(nullptr);
  EXPECT_EQ(HeadlessApp::rgb(shot, panel.x + 50, panel.bottom() + 4), 0x1B2A38u);
  EXPECT_DOUBLE_EQ(gallery->panel()->verticalScrollPosition(), 150);
  // Both navigator screens are on the stage mid-slide, the new one coming from the right.
  auto second = gallery->navigator()->getScreen("second");
  ASSERT_TRUE(second);
  EXPECT_GT(second->x(), 0);
  EXPECT_TRUE(gallery->navigator()->getScreen("first")->stage());
  EXPECT_EQ(gallery->list()->selectedIndex(), 2);
  EXPECT_EQ(gallery->multiList()->selectedIndices(), (std::vector<int>{0, 2}));

  gallery->close();
  app.stage().removeChildren();
  core::Context::current().reset();
}

}  // namespace
}  // namespace platform::ui
