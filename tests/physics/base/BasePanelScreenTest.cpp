/*
 * Feeds touch and wheel events to a scrolling panel and reads back its scroll position, content
 * offset, scroll bar alpha and hit targets. The fixture puts a 200 by 1000 body into a 200 by 300
 * panel, which leaves 1000 - 300 = 700 to scroll. Its helpers dispatch on the body, not on the
 * panel, so the panel has to react to input that begins on its content. Easing and fading are read
 * after the test advances the shared Juggler by hand.
 */
#include <gtest/gtest.h>

#include "physics/ShellFixture.h"
#include "physics/base/BasePanelScreen.h"
#include "physics/manager/RManagerImpl.h"
#include "platform/display/Juggler.h"
#include "platform/display/MouseWheelEvent.h"
#include "platform/display/Quad.h"
#include "platform/display/TouchEvent.h"

using namespace physics;
using namespace platform::display;

namespace {
class BasePanelScreenTest : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    platform::core::Context::current().put<IRManager>(std::make_shared<RManagerImpl>());
    panel = BasePanelScreen::create();
    body = Quad::create(200, 1000);
    panel->content()->addChild(body);
    panel->setSize(200, 300);
    // The tests read the clip and the scroll range with no frame run in between, so the layout is
    // forced here.
    panel->validate();
  }
  void touch(TouchPhase phase, double x, double y) {
    // One Touch serves the whole gesture and its target is set once, so later phases still belong
    // to the body even when their position lies far outside it.
    if (!finger) {
      finger = std::make_shared<Touch>(1);
      finger->setTarget(body);
    }
    finger->setPhase(phase);
    finger->setPosition(x, y);
    TouchEvent e({finger});
    e.dispatchOn(*body);
  }
  void wheel(double delta) {
    MouseWheelEvent e(delta, 0, 100, 100);
    body->dispatchEvent(e);
  }
  std::shared_ptr<BasePanelScreen> panel;
  std::shared_ptr<Quad> body;
  std::shared_ptr<Touch> finger;
};
}  // namespace

TEST_F(BasePanelScreenTest, ClipsAndScrollsByDragWithinTheContent) {
  ASSERT_TRUE(panel->clipRect());
  EXPECT_EQ(panel->clipRect()->width, 200);
  EXPECT_EQ(panel->clipRect()->height, 300);
  EXPECT_EQ(panel->maxVerticalScrollPosition(), 700);

  touch(TouchPhase::Began, 100, 250);
  // The finger goes up by 250 - 50 = 200 and the content follows it, hence scroll position 200 and
  // content y -200.
  touch(TouchPhase::Moved, 100, 50);
  EXPECT_EQ(panel->verticalScrollPosition(), 200);
  EXPECT_EQ(panel->content()->y(), -200);
  EXPECT_EQ(panel->scrollBarThumb()->alpha(), 1);
  EXPECT_FALSE(panel->scrollBarThumb()->touchable());
  touch(TouchPhase::Moved, 100, -2000);  // past the end: held at the end
  EXPECT_EQ(panel->verticalScrollPosition(), 700);
  touch(TouchPhase::Moved, 50, 2000);  // past the top; sideways changes nothing
  EXPECT_EQ(panel->verticalScrollPosition(), 0);
  EXPECT_EQ(panel->content()->x(), 0);
  touch(TouchPhase::Ended, 50, 2000);

  Juggler::instance().advanceTime(BasePanelScreen::kBarFadeSeconds);
  EXPECT_EQ(panel->scrollBarThumb()->alpha(), 0);
}

TEST_F(BasePanelScreenTest, WheelStepsAreEased) {
  wheel(-1);  // toward the user: further down the content
  // A wheel event only sets a target; the position stays put until the juggler advances.
  EXPECT_EQ(panel->verticalScrollPosition(), 0);
  Juggler::instance().advanceTime(BasePanelScreen::kWheelSeconds / 2);
  double half = panel->verticalScrollPosition();
  EXPECT_GT(half, 0);
  EXPECT_LT(half, BasePanelScreen::kWheelStep);
  wheel(-1);  // a second step before the first ends adds to its target
  Juggler::instance().advanceTime(BasePanelScreen::kWheelSeconds);
  // Counting the second step from the half-way position instead of from the first target would end
  // short of two full steps.
  EXPECT_DOUBLE_EQ(panel->verticalScrollPosition(), 2 * BasePanelScreen::kWheelStep);
  // Ten steps back are more than the two scrolled, so the target has to stop at 0 and not go
  // negative.
  wheel(10);
  Juggler::instance().advanceTime(BasePanelScreen::kWheelSeconds);
  EXPECT_EQ(panel->verticalScrollPosition(), 0);
}

TEST_F(BasePanelScreenTest, ADragFromBlankSpaceInsideTheClipScrollsAndATapStillReachesTheItem) {
  // Two items with a gap between them, narrower than the panel.
  auto panel2 = BasePanelScreen::create();
  // The items cover y 0 to 100 and 200 to 1100 and x 0 to 80, which leaves a gap at y 100 to 200
  // and a free strip to the right.
  auto top = Quad::create(80, 100), lower = Quad::create(80, 900);
  lower->setY(200);
  panel2->content()->addChild(top);
  panel2->content()->addChild(lower);
  panel2->setSize(200, 300);
  panel2->validate();

  EXPECT_EQ(panel2->hitTest({40, 50}, true), top.get()) << "an item keeps its touches";
  EXPECT_EQ(panel2->hitTest({40, 150}, true), panel2.get()) << "the gap between items";
  EXPECT_EQ(panel2->hitTest({150, 50}, true), panel2.get()) << "beside an item";
  EXPECT_EQ(panel2->hitTest({150, 350}, true), nullptr) << "outside the clip";
  panel2->setTouchable(false);
  EXPECT_EQ(panel2->hitTest({150, 50}, true), nullptr);
  panel2->setTouchable(true);

  // A drag begun in the gap, as the stage delivers it (on the hit target).
  auto gapFinger = std::make_shared<Touch>(2);
  gapFinger->setTarget(std::static_pointer_cast<DisplayObject>(panel2));
  auto send = [&](TouchPhase phase, double y) {
    gapFinger->setPhase(phase);
    gapFinger->setPosition(150, y);
    TouchEvent e({gapFinger});
    e.dispatchOn(*panel2);
  };
  send(TouchPhase::Began, 150);
  send(TouchPhase::Moved, 50);
  send(TouchPhase::Ended, 50);
  EXPECT_EQ(panel2->verticalScrollPosition(), 100);
  // Scrolled by 100: the point that lay in the gap lies on the lower item.
  EXPECT_EQ(panel2->hitTest({40, 150}, true), lower.get());
}
