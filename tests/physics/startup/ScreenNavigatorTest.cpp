/*
 * Drives the screen navigator through notifications and checks which screen is active, which
 * objects are reused and where they sit during a slide. The fixture creates the root and registers
 * GpuMainMediator, which builds the navigator and shows the bench. The tests then send a screen's
 * name as a notification, or call the navigator directly, and move time on with advance(). Time
 * matters because a change of screen takes 0.4 seconds, and the old screen stays a child until it
 * ends.
 */
#include <gtest/gtest.h>

#include "StartUpFixture.h"
#include "physics/PhysicsFacade.h"
#include "physics/mediator/ElecSchematicMediator.h"
#include "physics/view/equipment/BodyView.h"
#include "physics/view/equipment/ElecSchematicView.h"
#include "platform/display/Stage.h"

using namespace physics;

class ScreenNavigatorTest : public StartUpFixture {
 protected:
  void SetUp() override {
    StartUpFixture::SetUp();
    // The root before the preload: its layers exist, nothing is started.
    gpuMain = GpuMain::create(RManager::getInstance());
    mediator = std::make_shared<GpuMainMediator>(gpuMain);
    // Must follow the creation of the root, whose contentContainer becomes the navigator's parent.
    // The bench is already showing when this returns, so the tests begin on that screen.
    PhysicsFacade::getInstance().registerMediator(mediator);
  }
  std::shared_ptr<GpuMainMediator> mediator;
};

TEST_F(ScreenNavigatorTest, FirstShowMakesTheBenchAndItsMediatorOnce) {
  auto& facade = PhysicsFacade::getInstance();
  auto navigator = mediator->screenNavigator();
  ASSERT_TRUE(navigator);
  EXPECT_EQ(navigator->parent(), gpuMain->contentContainer.get());
  EXPECT_EQ(navigator->transitionDuration(), 0.4);
  ASSERT_TRUE(navigator->clipRect());
  EXPECT_EQ(navigator->clipRect()->width, 2048);
  EXPECT_EQ(navigator->clipRect()->height, 1536);

  auto bench = navigator->getScreen(GpuMainMediator::COME_BODY_SCREEN);
  ASSERT_TRUE(std::dynamic_pointer_cast<BodyView>(bench));
  EXPECT_EQ(navigator->activeScreenID(), GpuMainMediator::COME_BODY_SCREEN);
  EXPECT_EQ(bench->parent(), navigator.get());
  auto benchMediator = facade.retrieveMediator("BodyMediator");
  ASSERT_TRUE(benchMediator);
  // The flag is off after the first show and is raised only when the bench is asked for again.
  EXPECT_FALSE(GpuMainMediator::temp_flag_is_qieshangcheng());

  // Shown again: no second bench or mediator; the add sound rests for 20 ms.
  facade.sendNotification(GpuMainMediator::COME_BODY_SCREEN);
  EXPECT_EQ(navigator->getScreen(GpuMainMediator::COME_BODY_SCREEN), bench);
  EXPECT_EQ(facade.retrieveMediator("BodyMediator"), benchMediator);
  EXPECT_EQ(navigator->numChildren(), 1);
  EXPECT_TRUE(GpuMainMediator::temp_flag_is_qieshangcheng());
  // The two steps bracket the 20 ms limit: at 19 ms the flag must still be set, at 21 ms it must
  // be gone.
  advance(19);
  EXPECT_TRUE(GpuMainMediator::temp_flag_is_qieshangcheng());
  advance(2);
  EXPECT_FALSE(GpuMainMediator::temp_flag_is_qieshangcheng());

  // A screen never added is never shown.
  EXPECT_EQ(navigator->showScreen("nothing"), nullptr);
}

TEST_F(ScreenNavigatorTest, TheSchematicScreenIsMadeOnceAndHandsOutItsCanvasEachTime) {
  struct Heard : platform::mvc::Mediator {
    Heard() : Mediator("heard") {}
    std::vector<std::string> listNotificationInterests() const override {
      return {ElecSchematicView::SHOW_SCHEMATIC_COMMAND};
    }
    void handleNotification(const platform::mvc::Notification& n) override {
      // Keeps the canvas from each notification, so the count shows that every visit announces it
      // again.
      canvases.push_back(n.getBody().object<platform::display::Sprite>());
    }
    std::vector<std::shared_ptr<platform::display::Sprite>> canvases;
  };
  auto heard = std::make_shared<Heard>();
  auto& facade = PhysicsFacade::getInstance();
  facade.registerMediator(heard);
  auto navigator = mediator->screenNavigator();
  // Before the preload the root's layers are off the stage: put the screens on it.
  stage->addChild(navigator);

  // The second round finds the screen already made, yet it must still announce the canvas once
  // more, so the count of canvases equals the round number.
  for (int shown = 1; shown <= 2; ++shown) {
    facade.sendNotification(GpuMainMediator::COME_ELEC_SCHEMATIC);
    // 500 ms outlasts the 400 ms slide, so the change is complete before the back button is used.
    advance(500);
    auto schematic = std::dynamic_pointer_cast<ElecSchematicView>(navigator->activeScreen());
    ASSERT_TRUE(schematic);
    ASSERT_EQ(heard->canvases.size(), std::size_t(shown));
    EXPECT_EQ(heard->canvases.back(), schematic->elecSP);
    EXPECT_TRUE(facade.retrieveMediator(ElecSchematicMediator::NAME));
    platform::display::Event triggered("triggered");
    // Going back is driven by the button's own event, not by a notification from the test, and
    // must end on the bench so the next round starts from the same place.
    schematic->backButton()->dispatchEvent(triggered);
    advance(500);
    EXPECT_EQ(navigator->activeScreenID(), GpuMainMediator::COME_BODY_SCREEN);
  }
}

TEST_F(ScreenNavigatorTest, AScreenChangeSlidesForFourTenthsOfASecond) {
  auto navigator = mediator->screenNavigator();
  auto bench = navigator->getScreen(GpuMainMediator::COME_BODY_SCREEN);
  auto other = platform::display::Sprite::create();
  ASSERT_TRUE(navigator->addScreen("other", other));
  // An id can be added once; a second screen under the same id is refused and the first one stays
  // in use.
  EXPECT_FALSE(navigator->addScreen("other", platform::display::Sprite::create()));

  navigator->showScreen("other");
  EXPECT_TRUE(navigator->isTransitionActive());
  EXPECT_EQ(other->x(), 2048);  // comes in from the right
  advance(200);
  EXPECT_GT(other->x(), 0);
  EXPECT_LT(other->x(), 2048);
  // Both screens move as one strip, always one stage width apart: with the new screen at 500 the
  // bench is at -1548.
  EXPECT_DOUBLE_EQ(bench->x(), other->x() - 2048);  // pushed out to the left
  EXPECT_EQ(bench->parent(), navigator.get());
  // Brings the total to 410 ms, just past the 400 ms duration.
  advance(210);
  EXPECT_FALSE(navigator->isTransitionActive());
  EXPECT_EQ(other->x(), 0);
  EXPECT_EQ(bench->parent(), nullptr);  // kept, off the display list

  // Back again: the bench is the same object.
  PhysicsFacade::getInstance().sendNotification(GpuMainMediator::COME_BODY_SCREEN);
  EXPECT_EQ(navigator->activeScreen(), bench);
  advance(500);
  EXPECT_EQ(bench->parent(), navigator.get());
  // The way back ends in the same manner: the screen that left is taken off the navigator.
  EXPECT_EQ(other->parent(), nullptr);
}
