// Scrolling containers: wheel steps glide to their place and add up, drags
// follow the finger within the content, bars show and fade, content clips.

#include <gtest/gtest.h>

#include "UiBench.h"
#include "platform/display/Quad.h"
#include "platform/ui/Button.h"
#include "platform/ui/PanelScreen.h"
#include "platform/ui/VerticalLayout.h"

namespace platform::ui {
namespace {

class ScrollContainerTest : public UiBench {
 protected:
  // A 400 × 300 panel at (100, 100) holding ten 400 × 100 rows 20 apart:
  // content 1180 high with padding 0, so it scrolls 880.
  std::shared_ptr<PanelScreen> makePanel() {
    auto layout = VerticalLayout::create();
    layout->setGap(20);
    auto panel = PanelScreen::create(layout);
    for (int i = 0; i < 10; ++i) panel->addItem(display::Quad::create(400, 100, 0x204060 + i));
    panel->setSize(400, 300);
    panel->setX(100);
    panel->setY(100);
    stage->addChild(panel);
    return panel;
  }
};

TEST_F(ScrollContainerTest, WheelStepsAreAnimatedAndAddUp) {
  auto panel = makePanel();
  EXPECT_DOUBLE_EQ(panel->contentHeight(), 1180);
  EXPECT_DOUBLE_EQ(panel->maxVerticalScrollPosition(), 880);
  int scrolls = 0, starts = 0, completes = 0;
  panel->addEventListener(ScrollContainer::SCROLL, [&](display::Event&) { ++scrolls; });
  panel->addEventListener(ScrollContainer::SCROLL_START, [&](display::Event&) { ++starts; });
  panel->addEventListener(ScrollContainer::SCROLL_COMPLETE, [&](display::Event&) { ++completes; });

  // Towards the user: down the content, one step of 88 over 0.5 s.
  wheel(-1, 200, 200);
  EXPECT_DOUBLE_EQ(panel->verticalScrollPosition(), 0);
  frames(15);
  double half = panel->verticalScrollPosition();
  EXPECT_GT(half, 0);
  EXPECT_LT(half, 88);
  // A second step while the first glides aims at 176, not at half + 88.
  wheel(-1, 200, 200);
  frames(31);
  EXPECT_DOUBLE_EQ(panel->verticalScrollPosition(), 176);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(completes, 1);
  EXPECT_GT(scrolls, 10);
  EXPECT_DOUBLE_EQ(panel->viewPort()->y(), -176);

  // Away from the user, past the top: stops at 0.
  wheel(3, 200, 200);
  frames(31);
  EXPECT_DOUBLE_EQ(panel->verticalScrollPosition(), 0);
  // Past the end: stops at the maximum.
  wheel(-20, 200, 200);
  frames(31);
  EXPECT_DOUBLE_EQ(panel->verticalScrollPosition(), 880);
}

TEST_F(ScrollContainerTest, WheelOverContentThatFitsDoesNothing) {
  auto panel = makePanel();
  panel->setSize(400, 2000);
  bool heardAbove = false;
  stage->addEventListener(display::MouseWheelEvent::MOUSE_WHEEL, [&](display::Event&) { heardAbove = true; });
  wheel(-1, 200, 200);
  frames(40);
  EXPECT_DOUBLE_EQ(panel->verticalScrollPosition(), 0);
  // Not used, so an outer scroller may take it.
  EXPECT_TRUE(heardAbove);
}

TEST_F(ScrollContainerTest, DragFollowsTheFingerAndTheBarFades) {
  auto panel = makePanel();
  panel->setThrowDuration(0);
  auto bar = panel->verticalScrollBar();
  EXPECT_DOUBLE_EQ(bar->alpha(), 0);
  touch(display::TouchPhase::Began, 200, 380);
  // Below the threshold nothing moves.
  touch(display::TouchPhase::Moved, 200, 370);
  EXPECT_DOUBLE_EQ(panel->verticalScrollPosition(), 0);
  touch(display::TouchPhase::Moved, 200, 350);  // crosses it: the drag starts here
  touch(display::TouchPhase::Moved, 200, 150);
  EXPECT_DOUBLE_EQ(panel->verticalScrollPosition(), 200);
  EXPECT_TRUE(panel->isScrolling());
  EXPECT_DOUBLE_EQ(bar->alpha(), 1);
  // Horizontal moves do not scroll a panel.
  touch(display::TouchPhase::Moved, 0, 150);
  EXPECT_DOUBLE_EQ(panel->horizontalScrollPosition(), 0);
  // Far past the end: held at the maximum.
  touch(display::TouchPhase::Moved, 0, -2000);
  EXPECT_DOUBLE_EQ(panel->verticalScrollPosition(), 880);
  touch(display::TouchPhase::Ended, 0, -2000);
  EXPECT_FALSE(panel->isScrolling());
  EXPECT_TRUE(panel->touchDragged());
  frames(30);
  EXPECT_NEAR(bar->alpha(), 0.5, 0.02);
  frames(31);
  EXPECT_DOUBLE_EQ(bar->alpha(), 0);
  // The bar stands at the right edge, its thumb at the bottom.
  EXPECT_DOUBLE_EQ(bar->x() + bar->width(), 400);
  EXPECT_NEAR(bar->thumb()->y() + bar->thumb()->height(), 300, 1e-9);
  EXPECT_FALSE(bar->touchable());
}

TEST_F(ScrollContainerTest, AFlickGlidesOnAndATouchStopsIt) {
  auto panel = makePanel();
  touch(display::TouchPhase::Began, 200, 380);
  touch(display::TouchPhase::Moved, 200, 340);
  touch(display::TouchPhase::Moved, 200, 240);
  touch(display::TouchPhase::Ended, 200, 240);
  double released = panel->verticalScrollPosition();
  EXPECT_DOUBLE_EQ(released, 100);
  frames(10);
  EXPECT_GT(panel->verticalScrollPosition(), released);
  // A new touch holds the content where it is.
  touch(display::TouchPhase::Began, 200, 200);
  double held = panel->verticalScrollPosition();
  EXPECT_FALSE(panel->isScrolling());
  frames(30);
  EXPECT_DOUBLE_EQ(panel->verticalScrollPosition(), held);
  touch(display::TouchPhase::Ended, 200, 200);
  EXPECT_FALSE(panel->touchDragged());
}

TEST_F(ScrollContainerTest, ADragThatBeginsOnAButtonDoesNotPressIt) {
  auto panel = makePanel();
  auto button = Button::create();
  panel->addItemAt(button, 0);  // at the top of the view: stage (100, 100) to (260, 160)
  int pressed = 0;
  button->addEventListener(display::Event::TRIGGERED, [&](display::Event&) { ++pressed; });
  tap(150, 130);
  EXPECT_EQ(pressed, 1);
  // Dragged up 40: the button moves with the finger and stays under it, yet is not pressed.
  drag(150, 130, 150, 90, 4);
  EXPECT_GT(panel->verticalScrollPosition(), 0);
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(button->currentState(), Button::State::Up);
  // Items take touches again afterwards.
  panel->stopScrolling();
  panel->setVerticalScrollPosition(0);
  tap(150, 130);
  EXPECT_EQ(pressed, 2);
}

TEST_F(ScrollContainerTest, ContentIsClippedToTheViewAndMeasuredWithoutASize) {
  auto panel = makePanel();
  panel->validate();
  ASSERT_TRUE(panel->clipRect().has_value());
  EXPECT_EQ(*panel->clipRect(), (display::Rectangle{0, 0, 400, 300}));
  EXPECT_DOUBLE_EQ(panel->width(), 400);
  EXPECT_DOUBLE_EQ(panel->height(), 300);
  // A row below the view takes no touch through the clip.
  EXPECT_EQ(stage->hitTest({200, 500}, true), stage.get());
  // No size: as large as the content, nothing to scroll.
  panel->setSize(NAN, NAN);
  EXPECT_DOUBLE_EQ(panel->height(), 1180);
  EXPECT_DOUBLE_EQ(panel->maxVerticalScrollPosition(), 0);
  // Items added later make the content grow.
  panel->setSize(400, 300);
  panel->addItemAt(display::Quad::create(400, 100), 0);
  EXPECT_DOUBLE_EQ(panel->maxVerticalScrollPosition(), 1000);
}

}  // namespace
}  // namespace platform::ui
