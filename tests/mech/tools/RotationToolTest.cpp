/*
 * Turns bench bodies with the rotation tool through injected touches and checks the body's angle,
 * the handle drawn for it, the body's freedoms and the events sent. A press on a body that can
 * turn creates a finger record holding the handle, moves turn the body by the change in the
 * finger's angle about its centre, and the release gives the freedoms back. The records vanish
 * when the rotation ends, so a test must fetch the handle while a finger is down and keep its own
 * pointer for later checks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "mech/event/BodyEvent.h"
#include "mech/manager/tool/RotaToolVO.h"
#include "mech/manager/tool/Rotable.h"
#include "mech/manager/tool/RotationToolManager.h"
#include "mech/tools/ToolFixture.h"
#include "platform/display/Canvas.h"
#include "platform/display/TextField.h"
#include "platform/phys/Body.h"

using namespace mechtest;
using mech::Rotable;
using platform::display::TouchPhase;

namespace {

constexpr double kPi = std::numbers::pi;
double rad(double degrees) { return degrees * kPi / 180; }

class RotationToolTest : public ToolFixture {
 protected:
  std::shared_ptr<mech::RotationToolManager> rotator() {
    return std::dynamic_pointer_cast<mech::RotationToolManager>(tm().retrieveManager("rota"));
  }
  // Takes the handle from the first finger on the item and returns null when no finger is turning
  // it, so callers assert the result before using it.
  std::shared_ptr<Rotable> handleOf(const std::shared_ptr<mech::MechanicsBase>& item) {
    auto fingers = rotator()->rotaVOArr(item->body());
    return fingers.empty() ? nullptr : fingers.front()->rota;
  }
  // The point `radius` px from (cx, cy) at `degrees` (clockwise on screen).
  static std::pair<double, double> around(double cx, double cy, double degrees, double radius = 200) {
    // With y growing downwards, adding the sine makes rising degrees run clockwise: 90° about
    // (1000, 800) gives (1000, 1000), straight below the centre.
    return {cx + radius * std::cos(rad(degrees)), cy + radius * std::sin(rad(degrees))};
  }
  void moveTo(int id, std::pair<double, double> p) { touch(id, TouchPhase::Moved, p.first, p.second); }
  // "setBodyState" values the item heard.
  std::vector<int> states;
  // Values of successive items go into the one `states` list, so a test that listens to a second
  // item has to clear it first.
  void listenStates(platform::display::DisplayObject& view) {
    view.addEventListener("setBodyState", [this](platform::display::Event& e) {
      if (auto* b = dynamic_cast<mech::BodyEvent*>(&e)) states.push_back(b->state);
    });
  }
};

}  // namespace

// The rows show that rounding comes first, halves upwards, and that a negative result then gains a
// single full turn. -0.5 rounds to 0, whereas adding the turn first would give 359.5 and so 360.
// -400 becomes -40, and 359.6 and 725 show that large angles are not folded back.
TEST(RotableAngle, ShownInWholeDegreesFrom0Upwards) {
  struct Case {
    double degrees;
    long long shown;
  } cases[] = {{0, 0}, {-30, 330}, {-400, -40}, {0.5, 1}, {-0.5, 0}, {89.4, 89}, {359.6, 360}, {725, 725}};
  for (const auto& c : cases) EXPECT_EQ(Rotable::displayedAngle(rad(c.degrees)), c.shown) << c.degrees;
}

TEST_F(RotationToolTest, OneTurnRoundTheBodyBringsItBackAndTheSectorStartsAgain) {
  auto box = benchBox(1000, 800, 500, 60);
  listenStates(*box);
  // A moving body makes the later zero-velocity check mean something: the press itself has to stop
  // it.
  box->body()->setVelocity({50, 0});
  tool("rota");
  // The press lies 200 px right of the centre, within the half width of 250, so the finger starts
  // at 0° and each later finger angle equals the body's turn.
  touch(1, TouchPhase::Began, 1200, 800);
  auto handle = handleOf(box);
  ASSERT_TRUE(handle);
  std::vector<std::string> events;
  // The handle exists only after the press, so an event sent during the press itself would not be
  // recorded here.
  for (const char* type : {"rotableIng", "rotableEnd"})
    handle->addEventListener(type, [&events, type](platform::display::Event&) { events.push_back(type); });
  // At the press the label has no degree sign; after a move it has one, as in "330°" below.
  EXPECT_EQ(handle->label()->text(), "0");
  EXPECT_EQ(handle->overlay()->stage(), stage.get());
  EXPECT_EQ(handle->overlay()->x(), 1000);
  EXPECT_EQ(box->body()->velocity(), (platform::phys::Vec2{0, 0}));
  EXPECT_FALSE(box->body()->allowMovement() || box->body()->allowRotation());

  for (int d = 30; d <= 330; d += 30) {
    moveTo(1, around(1000, 800, d));
    frame();  // held while the world plays
    // The remainder folds the difference into -π to π, so a body at -30° passes for a finger at
    // 330°.
    EXPECT_NEAR(std::remainder(box->body()->rotation() - rad(d), 2 * kPi), 0, 1e-9) << d;
    EXPECT_TRUE(handle->sectorFilled()) << d;
    EXPECT_TRUE(handle->clockwise()) << d;
  }
  EXPECT_EQ(handle->label()->text(), "330°");
  moveTo(1, around(1000, 800, 355));
  EXPECT_FALSE(handle->sectorFilled()) << "nearly a full turn is drawn unfilled";
  moveTo(1, around(1000, 800, 370));
  EXPECT_TRUE(handle->sectorFilled());
  EXPECT_TRUE(handle->clockwise());
  // 370° is 10° past the start. A 10° sector is only about 0.17 of its radius high, while a nearly
  // full one spans about two radii.
  EXPECT_LT(handle->sector()->graphics().bounds().height, 60) << "past the start it grows again from zero";
  moveTo(1, {1200, 800});
  EXPECT_EQ(handle->label()->text(), "0°");
  // The cosine accepts 0 and a whole turn alike, since either brings the box back to its first
  // pose.
  EXPECT_NEAR(std::cos(box->body()->rotation()), 1, 1e-9);
  EXPECT_EQ(box->body()->position(), (platform::phys::Vec2{1000, 800}));
  touch(1, TouchPhase::Ended, 1200, 800);

  // Both event types were listened for, but the moves above give no rotableIng on the handle; only
  // the release reports, once.
  EXPECT_EQ(events, (std::vector<std::string>{"rotableEnd"}));
  EXPECT_FALSE(handle->overlay()->stage());
  EXPECT_FALSE(handle->label()->parent());
  EXPECT_TRUE(box->body()->allowMovement() && box->body()->allowRotation());
  // One 0 and one 3 for the whole gesture: the moves in between add no state of their own.
  EXPECT_EQ(states, (std::vector<int>{0, 3}));
  EXPECT_TRUE(rotator()->rotaVOArr(box->body()).empty());
}

// Presses a static body, a body whose rotation is locked and an empty spot. The free box is never
// touched and serves only as the selection to be cleared.
TEST_F(RotationToolTest, NothingToTurn) {
  auto fixed = benchBox(400, 400);
  fixed->body()->setType(platform::phys::BodyType::Static);
  auto locked = benchBox(800, 400);
  locked->setAllowRotation(false);
  auto free = benchBox(1200, 400);
  tool("rota");
  tm().selectBM = free;
  for (auto [x, y] : {std::pair{400.0, 400.0}, {800.0, 400.0}, {1500.0, 1000.0}}) {
    touch(1, TouchPhase::Began, x, y);
    touch(1, TouchPhase::Moved, x, y + 100);
    touch(1, TouchPhase::Ended, x, y + 100);
  }
  EXPECT_EQ(fixed->body()->rotation(), 0);
  EXPECT_EQ(locked->body()->rotation(), 0);
  // The refused press must not leave movement switched off on a body it did not turn.
  EXPECT_TRUE(locked->body()->allowMovement());
  EXPECT_FALSE(tm().selectBM.lock()) << "every release under the rotation tool deselects";
}

TEST_F(RotationToolTest, TwoFingersShareOneHandle) {
  auto box = benchBox(1000, 800, 160, 60);
  listenStates(*box);
  tool("rota");
  // The box reaches 80 px to each side, so both presses hit it, one at 0° and the other at 180°
  // about the centre.
  touch(1, TouchPhase::Began, 1050, 800);
  touch(2, TouchPhase::Began, 950, 800);
  auto fingers = rotator()->rotaVOArr(box->body());
  ASSERT_EQ(fingers.size(), 2u);
  EXPECT_EQ(fingers[0]->rota, fingers[1]->rota);
  auto handle = fingers[0]->rota;
  // Lifted where it was pressed, this finger adds no turn, so the 90° below comes from the second
  // finger alone.
  touch(1, TouchPhase::Ended, 1050, 800);
  EXPECT_TRUE(handle->overlay()->stage()) << "the second finger still turns it";
  EXPECT_FALSE(box->body()->allowMovement());
  moveTo(2, around(1000, 800, 270, 50));  // the second finger started at 180°
  EXPECT_NEAR(std::remainder(box->body()->rotation() - rad(90), 2 * kPi), 0, 1e-9);
  // (1000, 750) is the 270° point just reached, so the release does not turn the body further.
  touch(2, TouchPhase::Ended, 1000, 750);
  EXPECT_FALSE(handle->overlay()->stage());
  EXPECT_EQ(states, (std::vector<int>{0, 3})) << "freedoms restored once";
}

// Ends a rotation while two fingers are still down, once by a "rota" notification with type "no",
// which keeps the tool, and once by switching to "drag".
TEST_F(RotationToolTest, AToolKeyOrASwitchReleasesTheRotationAtOnce) {
  struct Case {
    const char* state;
    const char* type;
    const char* toolAfter;
  } cases[] = {{"rota", "no", "rota"}, {"drag", "", "drag"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    auto box = benchBox(1000, 800, 500, 60);
    // Both cases share the fixture's list, so the 0 and 3 of the first would otherwise be counted
    // in the second.
    states.clear();
    listenStates(*box);
    tool("rota");
    touch(1, TouchPhase::Began, 1100, 800);
    moveTo(1, around(1000, 800, 45, 100));
    touch(2, TouchPhase::Began, 1000, 800);  // a second finger on the same body
    auto handle = handleOf(box);
    ASSERT_TRUE(handle);
    tool(c.state, c.type);
    EXPECT_EQ(tm().getCurrentToolStatus(), c.toolAfter);
    EXPECT_FALSE(handle->overlay()->stage());
    EXPECT_TRUE(box->body()->allowMovement() && box->body()->allowRotation());
    const double turned = box->body()->rotation();
    EXPECT_NEAR(turned, rad(45), 1e-9);
    // These touches belong to the rotation already ended. They must neither turn the body nor
    // restore its freedoms again, which would add a second 3 to `states`.
    moveTo(1, around(1000, 800, 90, 100));
    touch(1, TouchPhase::Ended, 1000, 900);
    touch(2, TouchPhase::Ended, 1000, 800);
    EXPECT_EQ(box->body()->rotation(), turned);
    EXPECT_EQ(states, (std::vector<int>{0, 3}));
    // The next case puts its box at the same point, so the old one must not lie under the finger;
    // changing to "drag" makes the next "rota" a real switch.
    box->removeFromParent();
    tool("drag");
  }
}

TEST_F(RotationToolTest, ATurnMadeWhilePausedStaysWhenPlayResumes) {
  auto box = benchBox(1000, 800, 500, 60);
  engine().setPlay(false);
  tool("rota");
  touch(1, TouchPhase::Began, 1100, 800);
  moveTo(1, {1000, 900});
  touch(1, TouchPhase::Ended, 1000, 900);
  // The next press shows the body's present angle.
  touch(1, TouchPhase::Began, 1000, 1000);  // on the body, now upright
  // The press 200 px below the centre hits only because the box was turned: lying flat it reaches
  // 30 px down, upright 250.
  ASSERT_TRUE(handleOf(box));
  EXPECT_EQ(handleOf(box)->label()->text(), "90");
  touch(1, TouchPhase::Ended, 1000, 1000);
  engine().setPlay(true);
  // Playing on shows that the world keeps the angle set during the pause and that no spin was left
  // over from the drag.
  frame(5);
  EXPECT_NEAR(box->body()->rotation(), rad(90), 1e-9);
  EXPECT_EQ(box->body()->angularVel(), 0);
}

// The finger passes the left axis, where an angle taken with atan2 jumps from 180° to -180°, so
// 197° reads as -163°.
TEST_F(RotationToolTest, FromTheLeftSlightlyUpwardTheSectorTurnsCounterClockwise) {
  auto box = benchBox(1000, 800, 500, 60);
  tool("rota");
  touch(1, TouchPhase::Began, 800, 800);
  moveTo(1, around(1000, 800, 180 + 17));  // 17° up from the left on a y-down screen
  EXPECT_FALSE(handleOf(box)->clockwise());
}
