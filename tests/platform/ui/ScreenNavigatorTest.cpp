// The screen navigator in the program's deterministic frame mode: screens
// are made on their first show and kept, a change slides for 0.4 s, the
// old screen leaves the stage when the slide ends and comes back intact.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/core/Context.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/ui/ScreenNavigator.h"
#include "support/HeadlessApp.h"

namespace platform::ui {
namespace {

class ScreenNavigatorTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(app_.open()); }
  void TearDown() override {
    app_.close();
    core::Context::current().reset();
  }
  void frames(int n) {
    app_.step(n);
  }
  // A full-stage screen that counts how often it was made and reached the stage.
  display::DisplayObjectContainer::Ptr screen(int& made, int& shown, std::uint32_t colour) {
    auto s = display::Sprite::create();
    s->addChild(display::Quad::create(2048, 1536, colour));
    ++made;
    s->addEventListener(display::Event::ADDED_TO_STAGE, [&shown](display::Event&) { ++shown; });
    return s;
  }
  test_support::HeadlessApp app_;
};

TEST_F(ScreenNavigatorTest, ScreensSlideForPointFourSecondsAndAreKept) {
  auto nav = ScreenNavigator::create();
  nav->setClipRect(display::Rectangle{0, 0, 2048, 1536});
  app_->stage().addChild(nav);
  int benchMade = 0, benchShown = 0, otherMade = 0, otherShown = 0;
  nav->addScreen("COME_BODY_SCREEN", [&] { return screen(benchMade, benchShown, 0x3060A0); });
  nav->addScreen("COME_ELEC_SCHEMATIC", [&] { return screen(otherMade, otherShown, 0xA06030); });
  EXPECT_EQ(benchMade, 0);
  std::vector<std::string> events;
  for (const char* type :
       {display::Event::CHANGE, ScreenNavigator::TRANSITION_START, ScreenNavigator::TRANSITION_COMPLETE})
    nav->addEventListener(type, [&events, type](display::Event&) { events.push_back(type); });

  // The first screen appears at once.
  auto bench = nav->showScreen("COME_BODY_SCREEN");
  ASSERT_TRUE(bench);
  EXPECT_EQ(benchMade, 1);
  EXPECT_EQ(benchShown, 1);
  EXPECT_DOUBLE_EQ(bench->x(), 0);
  EXPECT_DOUBLE_EQ(nav->width(), 2048);
  // Showing it again changes nothing.
  EXPECT_EQ(nav->showScreen("COME_BODY_SCREEN"), bench);
  EXPECT_EQ(benchShown, 1);
  // An unknown id is never shown.
  EXPECT_EQ(nav->showScreen("NOWHERE"), nullptr);
  EXPECT_EQ(nav->activeScreenID(), "COME_BODY_SCREEN");

  auto other = nav->showScreen("COME_ELEC_SCHEMATIC");
  ASSERT_TRUE(other);
  EXPECT_EQ(otherShown, 1);  // on the stage from the start of the slide
  EXPECT_DOUBLE_EQ(other->x(), 2048);
  EXPECT_TRUE(nav->isTransitionActive());
  frames(12);  // 0.2 s: both on their way
  EXPECT_GT(other->x(), 0);
  EXPECT_LT(other->x(), 2048);
  EXPECT_DOUBLE_EQ(bench->x(), other->x() - 2048);
  EXPECT_TRUE(bench->stage());
  frames(12);  // 0.4 s: done
  EXPECT_FALSE(nav->isTransitionActive());
  EXPECT_DOUBLE_EQ(other->x(), 0);
  EXPECT_EQ(bench->stage(), nullptr);
  EXPECT_EQ(bench->parent(), nullptr);

  // Back: the same bench object, not a new one.
  EXPECT_EQ(nav->showScreen("COME_BODY_SCREEN"), bench);
  EXPECT_EQ(benchMade, 1);
  EXPECT_EQ(benchShown, 2);
  // A change during a slide ends the running one at once.
  nav->showScreen("COME_ELEC_SCHEMATIC");
  EXPECT_DOUBLE_EQ(bench->x(), 0);
  EXPECT_DOUBLE_EQ(other->x(), 2048);
  frames(25);
  EXPECT_EQ(otherMade, 1);
  EXPECT_EQ(nav->activeScreen(), other);
  EXPECT_EQ(events, (std::vector<std::string>{"change", "change", "transitionStart", "transitionComplete",
                                              "change", "transitionStart", "transitionComplete", "change",
                                              "transitionStart", "transitionComplete"}));
}

TEST_F(ScreenNavigatorTest, ClippedAndSizedByItsScreen) {
  auto nav = ScreenNavigator::create();
  app_->stage().addChild(nav);
  nav->setTransitionDuration(0);
  nav->addScreen("a", display::Quad::create(600, 400));
  nav->addScreen("b", display::Quad::create(800, 300));
  EXPECT_DOUBLE_EQ(nav->width(), 0);
  nav->showScreen("a");
  EXPECT_DOUBLE_EQ(nav->width(), 600);
  nav->showScreen("b");  // no slide: at once
  EXPECT_DOUBLE_EQ(nav->width(), 800);
  EXPECT_DOUBLE_EQ(nav->height(), 300);
  EXPECT_EQ(nav->getScreen("a")->parent(), nullptr);
  EXPECT_FALSE(nav->removeScreen("b"));  // shown
  EXPECT_TRUE(nav->removeScreen("a"));
  EXPECT_FALSE(nav->hasScreen("a"));
}

}  // namespace
}  // namespace platform::ui
