// Callouts: placed against their origin on the side with room, closed by a
// touch that begins outside (never by one inside), content kept undisposed,
// one "close", the program's factory, and following the origin or not.

#include "UiFixture.h"
#include "platform/display/Quad.h"
#include "platform/ui/Button.h"
#include "platform/ui/Callout.h"

namespace platform::ui {
namespace {

using display::Quad;
using display::TouchPhase;
using Arrow = Callout::ArrowPosition;

class CalloutTest : public UiFixture {
 protected:
  void SetUp() override {
    origin = Quad::create(100, 100, 0xFF0000);
    origin->setX(900);
    origin->setY(400);
    stage->addChild(origin);
    content = Button::create();
    content->addEventListener(display::Event::TRIGGERED, [this](display::Event&) { ++triggered; });
  }
  CalloutParams params() {
    CalloutParams p;
    p.topArrowGap = p.bottomArrowGap = p.leftArrowGap = p.rightArrowGap = -4;
    return p;
  }
  std::shared_ptr<Quad> origin;
  std::shared_ptr<Button> content;
  int triggered = 0;
};

TEST_F(CalloutTest, StandsBelowTheOriginWithItsArrowUnderTheOriginsCentre) {
  Callout::setCalloutFactory([this] { return Callout::create(params()); });
  auto c = Callout::show(content, origin);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->parent(), stage.get());
  EXPECT_EQ(c->arrowPosition(), Arrow::Top);
  // Content 160 × 60 plus 20 padding; arrow 30 × 16 overlapping by 4.
  EXPECT_DOUBLE_EQ(c->width(), 200);
  EXPECT_DOUBLE_EQ(c->height(), 100 + 12);
  EXPECT_DOUBLE_EQ(c->y(), 500);
  EXPECT_DOUBLE_EQ(c->x(), 850);
  display::Rectangle arrow = c->arrow()->getBounds(stage.get());
  EXPECT_DOUBLE_EQ(arrow.x + arrow.width / 2, 950);
  EXPECT_DOUBLE_EQ(c->background()->y(), 12);
  EXPECT_DOUBLE_EQ(content->getBounds(stage.get()).y, 532);
}

TEST_F(CalloutTest, ChoosesAnotherSideWhenThereIsNoRoomBelowAndStaysOnTheStage) {
  origin->setY(1450);
  origin->setX(1990);
  auto c = Callout::show(content, origin);
  EXPECT_EQ(c->arrowPosition(), Arrow::Bottom);
  EXPECT_DOUBLE_EQ(c->y() + c->height(), 1450);
  EXPECT_DOUBLE_EQ(c->x() + c->width(), 2048);  // pushed back inside the stage
  c->close();
  auto left = Callout::show(content, origin, Callout::Direction::Left);
  EXPECT_EQ(left->arrowPosition(), Arrow::Right);
  EXPECT_DOUBLE_EQ(left->x() + left->width(), 1990);
}

TEST_F(CalloutTest, ATouchInsideKeepsItOpenAndOneOutsideClosesItOnce) {
  auto c = Callout::show(content, origin);
  int closes = 0;
  c->addEventListener(Callout::CLOSE, [&](display::Event&) { ++closes; });
  display::Rectangle b = content->getBounds(stage.get());
  tap(b.x + 10, b.y + 10);
  EXPECT_EQ(triggered, 1);
  EXPECT_TRUE(c->isOpen());
  // A touch that begins inside and ends outside does not close it either.
  drag(b.x + 10, b.y + 10, 10, 10);
  EXPECT_TRUE(c->isOpen());
  touch(TouchPhase::Began, 10, 10);
  EXPECT_FALSE(c->isOpen());
  EXPECT_EQ(c->parent(), nullptr);
  touch(TouchPhase::Ended, 10, 10);
  tap(20, 20);
  EXPECT_EQ(closes, 1);
  // The content survives for the next callout, undisposed and working.
  EXPECT_EQ(content->parent(), nullptr);
  auto again = Callout::show(content, origin);
  EXPECT_EQ(content->parent(), again.get());
  b = content->getBounds(stage.get());
  tap(b.x + 10, b.y + 10);
  EXPECT_EQ(triggered, 2);
  // A touch on the origin is outside the callout too.
  tap(950, 450);
  EXPECT_FALSE(again->isOpen());
}

TEST_F(CalloutTest, ContentThatGrowsGetsALargerBackground) {
  auto c = Callout::show(content, origin);
  content->setWidth(400);
  frames(1);
  EXPECT_DOUBLE_EQ(c->background()->width(), 440);
  EXPECT_DOUBLE_EQ(c->x(), 950 - 220);
}

TEST_F(CalloutTest, FollowsItsOriginUnlessToldNotTo) {
  auto follower = Callout::show(content, origin);
  origin->setX(500);
  frames(1);
  EXPECT_DOUBLE_EQ(follower->x(), 450);
  follower->close();

  CalloutParams still = params();
  still.followsOrigin = false;
  Callout::setCalloutFactory([still] { return Callout::create(still); });
  auto fixed = Callout::show(content, origin);
  double x = fixed->x();
  origin->setX(1200);
  frames(3);
  EXPECT_DOUBLE_EQ(fixed->x(), x);
  EXPECT_TRUE(fixed->isOpen());
}

TEST_F(CalloutTest, AnOriginOffTheStageOpensNothingAndOneThatLeavesClosesIt) {
  auto loose = Quad::create(10, 10);
  EXPECT_EQ(Callout::show(content, loose), nullptr);
  auto c = Callout::show(content, origin);
  origin->removeFromParent();
  frames(1);
  EXPECT_FALSE(c->isOpen());
}

}  // namespace
}  // namespace platform::ui
