// The pendulum parts: a pull told from a tap, balls that pass through the
// floor but bounce off each other with a sound each, the vibrator's back
// sensor, the pass sensor, the curve check box and the deflection readout.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "mech/oscillator/PhasePositionEvent.h"
#include "mech/model/MechInteractionGroup.h"
#include "mech/tools/ToolFixture.h"
#include "mech/util/CallbackTypeStr.h"
#include "mech/oscillator/AngleLabel.h"
#include "mech/util/ReadingText.h"
#include "mech/oscillator/PhaseBall.h"
#include "mech/oscillator/PhaseCheck.h"
#include "mech/apparatus/pegPendulum/PhaseDot.h"
#include "platform/phys/Body.h"
#include "platform/phys/Shape.h"
#include "platform/phys/World.h"

using namespace mechtest;
using platform::display::Point;
using platform::display::TouchPhase;
using platform::phys::Vec2;

namespace {

// Pulls, collides, rotates and reads the parts of a pendulum on a test bench, mostly through
// touches and frames rather than by calling their handlers. The fixture supplies two helpers: one
// puts a ball on the bench, the other attaches listeners to it and hands back the growing list of
// event names. A test has to attach the listeners before it drags, since the list holds just what
// is dispatched afterwards.
class PendulumPartsTest : public ToolFixture {
 protected:
  std::shared_ptr<mech::PhaseBall> ball(double x, double y, bool backSensor = false) {
    auto b = mech::PhaseBall::create(nullptr, backSensor);
    BenchDouble::put(b, x, y);
    return b;
  }
  // Names of the ball events heard, in order.
  std::shared_ptr<std::vector<std::string>> listen(const std::shared_ptr<mech::PhaseBall>& b) {
    // The list is shared and captured by value in each listener, so it stays alive for as long as
    // either the test or the ball's listeners hold it.
    auto heard = std::make_shared<std::vector<std::string>>();
    for (const char* type : {mech::PhasePositionEvent::BALL_DRAG_BEGIN, mech::PhasePositionEvent::BALL_START,
                             mech::PhasePositionEvent::BALL_CLICK})
      b->addEventListener(type, [heard](platform::display::Event& e) { heard->push_back(e.type()); });
    return heard;
  }
};

TEST_F(PendulumPartsTest, AReleaseTenUnitsAwayStartsANearerOneIsATap) {
  engine().setPlay(false);  // the ball stays under the finger's start
  struct Case {
    double dx, dy;
    const char* heard;
  } cases[] = {{9, 0, "ballClick"}, {10, 0, "ballStart"}, {6, 8, "ballStart"}, {0, 0, "ballClick"}};
  // The limit is 10 units of straight-line distance and the limit itself counts as a pull: 9 along
  // x is a tap, 10 is a start. The 6,8 case moves less than 10 on each axis, yet √(36+64) = 10, so
  // a check per axis would fail here.
  for (const auto& c : cases) {
    auto b = ball(600, 400);
    auto heard = listen(b);
    // Press, a halfway move, then release; the result has to follow from the distance between the
    // first and the last point.
    drag({{600, 400}, {600 + c.dx / 2, 400 + c.dy / 2}, {600 + c.dx, 400 + c.dy}});
    // Two events exactly: the drag begins on the press even when the finger does not move at all,
    // and the release adds either a start or a click, not both.
    ASSERT_EQ(heard->size(), 2u) << c.dx << "," << c.dy;
    EXPECT_EQ((*heard)[0], "ballDragBegin");
    EXPECT_EQ((*heard)[1], c.heard) << c.dx << "," << c.dy;
    // The next case uses the same spot, so this ball has to leave before another is put under the
    // same touch points.
    b->deleteFromFramework();
    b->destory();
  }
}

TEST_F(PendulumPartsTest, TheBallIsSteelLikeUnsavedAndUnturnable) {
  auto b = ball(600, 400);
  auto body = b->body();
  ASSERT_TRUE(body);
  EXPECT_DOUBLE_EQ(b->getRadius(), 26);
  EXPECT_TRUE(body->isBullet());
  EXPECT_FALSE(b->getAllowSaveData());
  EXPECT_FALSE(b->allowSlice());
  EXPECT_FALSE(b->allowRotation());
  // Area times density times 0.001: π·26² ≈ 2123.7, and with 7.8 that makes about 16.57.
  EXPECT_NEAR(body->mass(), std::numbers::pi * 26 * 26 * 7.8 * 0.001, 1e-6);
  EXPECT_TRUE(body->cbTypes().has(mech::CallbackTypeStr::PHASE_BALL()));
  EXPECT_EQ(b->phaseGroup()->group(), mech::MechInteractionGroup::WALL_GROUP());
  // The tie point is the top of the ball in the ball's own turn.
  body->setRotation(std::numbers::pi / 2);
  // With y pointing down, the top of an unturned ball is at (0, -26) from its centre. A quarter
  // turn carries that to (26, 0), hence (626, 400).
  const Point w = b->weldP();
  EXPECT_NEAR(w.x, 626, 1e-9);
  EXPECT_NEAR(w.y, 400, 1e-9);
  b->destory();
  b->destory();  // harmless
  // Holds both for an item that has dropped its body and for one that keeps a body outside any
  // world.
  EXPECT_FALSE(b->body() && b->body()->world());
}

TEST_F(PendulumPartsTest, ABallFallsThroughTheFloorButBouncesOffAnotherBallWithASoundEach) {
  auto low = ball(300, 1400);
  frame(40);
  // The centre is more than one radius below 1436, so the whole ball has passed that height and is
  // not merely sinking into it.
  EXPECT_GT(low->body()->position().y, 1436 + 26) << "the floor does not stop a phase ball";

  // Gravity goes off after the fall, so that the next two balls meet head on along y = 600. Their
  // surfaces start 200 - 2·26 = 148 units apart and close at 800.
  world().setGravity({0, 0});
  auto left = ball(900, 600), right = ball(1100, 600);
  left->body()->setVelocity({400, 0});
  right->body()->setVelocity({-400, 0});
  frame(30);
  // Equal masses, fully elastic: the velocities are exchanged.
  EXPECT_NEAR(left->body()->velocity().x, -400, 4);
  EXPECT_NEAR(right->body()->velocity().x, 400, 4);
  // A single contact counts once on each ball, so a pair gives two sounds in total; a contact that
  // was reported again on later frames would push these counts up.
  EXPECT_EQ(left->impactSounds(), 1);
  EXPECT_EQ(right->impactSounds(), 1);
  EXPECT_GT(left->lastImpactVolume(), 0);
  EXPECT_LE(left->lastImpactVolume(), 1);
}

TEST_F(PendulumPartsTest, TheBackSensorStandsAboveTheCentre) {
  auto plain = ball(400, 400), backed = ball(700, 400, true);
  EXPECT_EQ(plain->body()->shapes().size(), 1u);
  ASSERT_EQ(backed->body()->shapes().size(), 2u);
  EXPECT_FALSE(backed->body()->shapes()[0]->sensorEnabled());
  // Shape 0 is the solid ball and shape 1 the sensor, so code that looks at the first shape still
  // gets the ball.
  const auto& sensor = backed->body()->shapes()[1];
  EXPECT_TRUE(sensor->sensorEnabled());
  // The four points pin the sensor's edges to within a unit or so: its half width lies between 29
  // and 31, and its top between 59 and 61 above the centre. The second point is 29 from the
  // centre, outside the ball's radius of 26, so only the sensor can contain it.
  EXPECT_TRUE(backed->body()->contains({700 + 29, 400 - 59}));
  EXPECT_TRUE(backed->body()->contains({700 - 29, 400 - 1}));
  EXPECT_FALSE(backed->body()->contains({700 + 31, 400 - 30}));
  EXPECT_FALSE(backed->body()->contains({700, 400 - 61}));
}

TEST_F(PendulumPartsTest, ThePassSensorIsAKinematicUndraggableSensor) {
  auto dot = mech::PhaseDot::create();
  dot->init();
  auto body = dot->body();
  ASSERT_TRUE(body);
  EXPECT_TRUE(body->world());
  EXPECT_TRUE(body->isKinematic());
  EXPECT_TRUE(dot->sensorEnabled());
  EXPECT_TRUE(body->cbTypes().has(mech::CallbackTypeStr::PHASE_DOT()));
  EXPECT_FALSE(dot->allowDrag());
  // The switch on the item has to reach the shape itself, which is what the engine reads.
  dot->setSensorEnabled(false);
  EXPECT_FALSE(body->shapes().front()->sensorEnabled());
  dot->destory();
  // The local pointer keeps the body alive past the item's end, so its missing world can still be
  // checked.
  EXPECT_FALSE(body->world());
}

TEST_F(PendulumPartsTest, TheCheckRowTellsItsCurveOnEveryChange) {
  auto row = mech::PhaseCheck::create("300", "10");
  EXPECT_EQ(row->checkLabel(), "摆长为300cm质量为10g的波形");
  EXPECT_TRUE(row->isSelected());
  // Set before the first change, because each event is expected to carry this same canvas along
  // with the new state.
  row->line = platform::display::Canvas::create();
  std::vector<std::pair<bool, std::shared_ptr<platform::display::Canvas>>> heard;
  row->addEventListener(mech::PhasePositionEvent::SHOW_ONCE_IMG, [&](platform::display::Event& e) {
    auto d = e.data().object<mech::PhaseCheck::ShowOnceImg>();
    ASSERT_TRUE(d);
    heard.emplace_back(d->boo, d->ln);
  });
  row->setIsSelected(false);
  row->setIsSelected(true);
  // A tap on the box.
  stage->addChild(row);
  row->setX(100);
  row->setY(100);
  tap(116, 116);
  // The row starts selected, so off, on and the tap's off are three real changes: false, true,
  // false. Changes made in code are reported just like the tap.
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_FALSE(heard[0].first);
  EXPECT_TRUE(heard[1].first);
  EXPECT_FALSE(heard[2].first);
  EXPECT_FALSE(row->isSelected());
  for (auto& h : heard) EXPECT_EQ(h.second, row->line);
  row->setCheckLabel("另一条");
  EXPECT_EQ(row->checkLabel(), "另一条");
}

TEST_F(PendulumPartsTest, TheDeflectionShowsWholeDegreesEitherSide) {
  auto label = mech::AngleLabel::create();
  stage->addChild(label);
  EXPECT_GE(label->label()->fontSize(), mech::ReadingText::kFontSize) << "at the size of every other reading";
  const Point pivot{1000, 300}, rest{1000, 720};
  // On an arm of 420, a 30° swing is 210 sideways and about 363.7 down from the pivot.
  const double r = 420, s = std::sin(std::numbers::pi / 6) * r, c = std::cos(std::numbers::pi / 6) * r;
  // The fourth tie point lies 0.2 rad, or 11.46°, from straight down and reads 11°. It is also
  // about 503 from the pivot instead of 420, so the text depends on direction and not on the arm's
  // length.
  struct Case {
    Point tie;
    const char* text;
  } cases[] = {{{1000, 720}, "0°"},
               {{1000 - s, 300 + c}, "30°"},
               {{1000 + s, 300 + c}, "30°"},
               {{1000 + 100, 300 + 100 * std::tan(std::numbers::pi / 2 - 0.2)}, "11°"},
               // Swung over the top: 160° either side, never 200°; straight up is 180°.
               {{1000 - std::sin(std::numbers::pi / 9) * r, 300 - std::cos(std::numbers::pi / 9) * r}, "160°"},
               {{1000 + std::sin(std::numbers::pi / 9) * r, 300 - std::cos(std::numbers::pi / 9) * r}, "160°"},
               {{1000, 300 - r}, "180°"}};
  for (const auto& k : cases) {
    label->update(rest, pivot, k.tie, 25);
    EXPECT_EQ(label->label()->text(), k.text);
  }
  // The label stands beyond the arc, on the angle's bisector.
  label->update(rest, pivot, {1000 + s, 300 + c}, 25);
  // The inner label's position is in its parent's coordinates; it has to be turned into global
  // ones before it can be compared with the pivot.
  const Point at = label->localToGlobal({label->label()->x(), label->label()->y()});
  // The arguments are x first, then y, which measures the angle from straight down. A 30° swing
  // puts the bisector at 15°, or π/12.
  EXPECT_NEAR(std::atan2(at.x - 1000, at.y - 300), std::numbers::pi / 12, 1e-9);
  EXPECT_GT(std::hypot(at.x - 1000, at.y - 300), 25);
  EXPECT_GT(mech::AngleLabel::deflection(pivot, {1100, 400}), 0) << "right of the pivot is positive";
  // The sign follows the side: 100 left and 100 up gives atan2(-100, -100) = -135°. Straight up
  // belongs to the positive side and gives +π.
  EXPECT_NEAR(mech::AngleLabel::deflection(pivot, {900, 200}), -3 * std::numbers::pi / 4, 1e-12)
      << "above on the left folds to the negative side";
  EXPECT_NEAR(mech::AngleLabel::deflection(pivot, {1000, 200}), std::numbers::pi, 1e-12);
  label->clear();
  EXPECT_EQ(label->label()->text(), "");
}

}  // namespace
