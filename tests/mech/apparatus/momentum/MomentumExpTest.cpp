// The momentum set-up on the bench: its starting state, the catch on the
// incline, the marks that read m1·OP = m1·OM + m2·O'N against the elastic
// collision's closed form, the launch lock, the sheet's configurations and
// letters, a paused world, a restored set-up and a delete that leaves
// nothing of it in the world.

#include <gtest/gtest.h>

#include "platform/display/Juggler.h"
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

#include "mech/support/ApparatusFixture.h"
#include "mech/support/EquAtlas.h"
#include "mech/apparatus/momentum/MomentumExp.h"
#include "platform/phys/Body.h"
#include "platform/phys/Shape.h"
#include "platform/phys/WeldJoint.h"
#include "platform/phys/World.h"

using namespace mechtest;
using mech::MomentumExp;
using mech::MomentumReading;
using mech::Paper;

namespace {

// Where the set-up is put on the stage. Expected positions in the tests are mostly in the set-up's
// own coordinates, so they do not shift with these two numbers.
constexpr double kX = 1000, kY = 700;

class MomentumExpTest : public ApparatusFixture {
 protected:
  // A failed assertion here returns before exp is created, and googletest then skips the test
  // body, so no test goes on to use a null exp.
  void SetUp() override {
    ApparatusFixture::SetUp();
    const char* app = std::getenv("LABBENCH_APP_DIR");
    ASSERT_TRUE(app && loadEquAtlas(app, "MomentumExp"));
    exp = MomentumExp::create();
    BenchDouble::put(exp, kX, kY);
  }
  // The balls settle at their anchors, a launch, the flight, and a reset once the lock is off.
  void run(int frames = 100) {
    frame(20);
    exp->launch();
    // The frames must be enough for the balls to land, because resetBalls takes them back to their
    // welds and a ball still in flight would leave no mark.
    frame(frames);
    // Waiting out the lock lets a second run follow at once; a launch made while the lock holds is
    // ignored and its marks would be missing.
    wait(MomentumExp::kLaunchLockMs);
    exp->resetBalls();
    frame(20);
  }
  // Turns a ball's world position into the set-up body's coordinates, the ones the weld anchors
  // are given in, so the two can be compared directly.
  platform::display::Point local(const platform::phys::Body& b) {
    const auto p = exp->body()->worldPointToLocal(b.position());
    return {p.x, p.y};
  }
  // The joint object outlives its release, so a valid pointer says nothing; a weld holds its ball
  // as long as the joint still belongs to a world.
  bool welded(const std::shared_ptr<platform::phys::WeldJoint>& w) { return w->world() != nullptr; }
  std::shared_ptr<MomentumExp> exp;
};

TEST_F(MomentumExpTest, ItStartsWithFifteenAndFiveGramsAndTheCatchAtMinusThreeHundred) {
  frame(30);
  EXPECT_EQ(exp->slider1()->right()->text(), "15g");
  EXPECT_EQ(exp->slider2()->right()->text(), "5g");
  EXPECT_NEAR(exp->ball1()->mass(), 15, 1e-9);
  EXPECT_NEAR(exp->ball2()->mass(), 5, 1e-9);
  // The key runs the two masses and the catch's x together: 15, 5 and -300 give 155-300. The dash
  // is the catch's minus sign, not a separator.
  EXPECT_EQ(exp->getExpCount(), "155-300");
  // The incline drops about 0.58 for each unit to the right: from -230 at x -422, the 122 units to
  // -300 lead to about -159.27.
  EXPECT_NEAR(exp->catchPicture()->y(), -159.27, 0.005);
  // The ball is held 43 right of the catch and 14 below it: -300 + 43 = -257 and -159.27 + 14 =
  // -145.27.
  EXPECT_NEAR(exp->weld1()->anchor2.x, -257, 1e-9);
  EXPECT_NEAR(exp->weld1()->anchor2.y, -145.27, 0.005);
  const auto b1 = local(*exp->ball1());
  EXPECT_NEAR(b1.x, -257, 0.5) << "held at the catch";
  EXPECT_NEAR(b1.y, -145.27, 0.5);
  EXPECT_FALSE(exp->onPost());
  // With no target ball on it the post lies folded, a quarter turn round, and its shape is a
  // sensor, so ball 1 can pass without hitting it.
  EXPECT_TRUE(exp->postShape()->sensorEnabled());
  EXPECT_NEAR(exp->postPicture()->rotation(), std::numbers::pi / 2, 1e-9);
  EXPECT_TRUE(exp->body()->isKinematic());
  EXPECT_FALSE(exp->paper()->visible());
  ASSERT_EQ(exp->paper()->configs().size(), 1u);
  EXPECT_EQ(exp->paper()->configs()[0].key, "155-300");
  EXPECT_EQ(exp->paper()->dots().size(), 2u) << "O and O'";
  EXPECT_EQ(exp->getPropertySetClassName(), "cn.com.mirelo.mech.view.popup::SimpleMechanicPopup");
}

// Requests beyond either end stop at -422 or -215, and the weld's anchor has to move with the
// picture, or the ball would be held away from the catch.
TEST_F(MomentumExpTest, TheCatchStaysOnTheIncline) {
  struct Case {
    double asked, x, y;
  } cases[] = {{-500, -422, -230}, {-422, -422, -230}, {-300, -300, -159.27}, {-215, -215, -110.0}, {0, -215, -110.0}};
  for (const auto& c : cases) {
    exp->moveCatch(c.asked);
    EXPECT_DOUBLE_EQ(exp->catchX(), c.x) << c.asked;
    EXPECT_NEAR(exp->catchPicture()->y(), c.y, 0.05) << c.asked;
    EXPECT_NEAR(exp->weld1()->anchor2.x, c.x + 43, 1e-9);
    EXPECT_NEAR(exp->weld1()->anchor2.y, exp->catchPicture()->y() + 14, 1e-9);
  }
  // The catch's x is rounded to a whole number in the key, -249.6 to -250, so positions that round
  // alike share one configuration.
  EXPECT_EQ(MomentumReading::configKey(12, 3, -249.6), "123-250");
}

// Each case needs two runs under the same key: ball 1 alone marks P, then with ball 2 on the post
// the collision marks M and N.
TEST_F(MomentumExpTest, TheMarksConserveMomentumAsAnElasticCollisionDoes) {
  struct Case {
    double catchX, m1, m2;
  } cases[] = {{-422, 15, 5}, {-422, 10, 5}, {-376, 12, 4}, {-300, 15, 1}, {-300, 10, 5}, {-250, 13, 2}, {-215, 10, 5},
               {-215, 15, 1}};
  for (const auto& c : cases) {
    exp->moveCatch(c.catchX);
    exp->setMass1(c.m1);
    exp->setMass2(c.m2);
    // toggleTarget flips the state, so it is called here just when ball 2 is up; the first run
    // must be free of it to give P.
    if (exp->onPost()) exp->toggleTarget();
    run();
    exp->toggleTarget();
    run();
    const auto* config = exp->paper()->config(exp->getExpCount());
    ASSERT_TRUE(config) << exp->getExpCount();
    MomentumReading::Marks marks;
    marks.P = config->latest[0];
    marks.M = config->latest[1];
    marks.N = config->latest[2];
    // A letter that has not been marked is NaN, and NaN carries through a sum, so this one test
    // covers all three marks.
    ASSERT_TRUE(std::isfinite(marks.P + marks.M + marks.N)) << exp->getExpCount() << ": every ball marked the sheet";
    EXPECT_LT(MomentumReading::mismatch(c.m1, c.m2, marks), 0.02)
        << exp->getExpCount() << ": " << MomentumReading::before(c.m1, marks) << " before, "
        << MomentumReading::after(c.m1, c.m2, marks) << " after";
    // Distances stand for speeds: the closed form of a head-on elastic
    // collision. Ball 1 meets ball 2 past O, after a flight of up to a
    // step and a half, which ball 2's flight lacks (the momentum sum above
    // makes up for it): the ratios hold within 6 %.
    const double OP = marks.P - marks.O;
    // For 15 g on 5 g the incident ball keeps (15 - 5) / 20 = 0.5 of its speed, so M should lie
    // about half as far from O as P does.
    EXPECT_NEAR((marks.M - marks.O) / OP, MomentumReading::elasticIncidentSpeed(c.m1, c.m2, 1), 0.06)
        << exp->getExpCount();
    // Ball 2 starts from the post, so its distance counts from O'. For 15 g on 5 g the expected
    // ratio is 2 * 15 / 20 = 1.5; dividing by it makes the tolerance relative.
    EXPECT_NEAR((marks.N - marks.Oprime) / OP / MomentumReading::elasticTargetSpeed(c.m1, c.m2, 1), 1, 0.06)
        << exp->getExpCount();
    for (auto& b : {exp->ball1(), exp->ball2()}) {
      const auto v = b->velocity();
      EXPECT_TRUE(std::isfinite(v.x) && std::hypot(v.x, v.y) < 1e5);
    }
    // Takes ball 2 off again, so that the next case starts with ball 1 alone.
    exp->toggleTarget();
  }
}

TEST_F(MomentumExpTest, ALaunchWithinTheLockDoesNothingAndTheLampShowsIt) {
  frame(10);
  exp->launch();
  EXPECT_FALSE(welded(exp->weld1()));
  EXPECT_EQ(exp->lamp()->currentFrame(), 1);
  EXPECT_TRUE(exp->launched());
  frame(5);
  exp->resetBalls();
  EXPECT_TRUE(welded(exp->weld1()));
  // The lock counts from the launch, not from the reset, and the five frames run in between do not
  // use it up: it opens after 499 + 1 ms of waiting.
  wait(499);
  exp->launch();
  EXPECT_TRUE(welded(exp->weld1())) << "still locked";
  wait(1);
  EXPECT_EQ(exp->lamp()->currentFrame(), 0);
  exp->launch();
  EXPECT_FALSE(welded(exp->weld1()));
}

TEST_F(MomentumExpTest, ALaunchWhileTheSheetIsShownMarksNothing) {
  exp->toggleSheet();
  EXPECT_TRUE(exp->paper()->visible());
  EXPECT_FALSE(exp->floorPicture()->visible());
  // The button names what the next press will do: hide while the sheet is shown, show while it is
  // hidden.
  EXPECT_EQ(exp->showButton()->label(), "隐藏");
  run();
  EXPECT_EQ(exp->paper()->dots().size(), 2u);
  exp->toggleSheet();
  EXPECT_EQ(exp->showButton()->label(), "显示");
  run();
  // The target is not on its post, so one ball lands and adds one dot to O and O'.
  EXPECT_EQ(exp->paper()->dots().size(), 3u);
  exp->newSheet();
  EXPECT_EQ(exp->paper()->dots().size(), 2u) << "a new sheet holds O and O' only";
  EXPECT_FALSE(exp->paper()->visible());
}

TEST_F(MomentumExpTest, TheLiftedSheetHidesNoneOfItsOwnLabels) {
  exp->toggleSheet();
  // The slide and the lift, each 0.5 s.
  for (int i = 0; i < 2; ++i) platform::display::Juggler::instance().advanceTime(0.6);
  // Both rectangles are asked for with the same nullptr target, so their edges are compared in one
  // coordinate space.
  const auto sheet = exp->paper()->getBounds(nullptr);
  EXPECT_EQ(exp->getChildIndex(exp->paper().get()), exp->numChildren() - 1) << "lifted on top";
  for (auto* s : {exp->slider1().get(), exp->slider2().get()}) {
    const auto b = s->getBounds(nullptr);  // the slider with its "15g" / "5g" label
    EXPECT_LT(b.x + b.width, sheet.x) << "the sheet stands right of the mass label";
  }
}

TEST_F(MomentumExpTest, AfterTheCollisionBothBallsFallTogether) {
  exp->toggleTarget();
  EXPECT_TRUE(exp->onPost());
  EXPECT_FALSE(exp->tip1()->visible());
  frame(30);
  EXPECT_FALSE(exp->postShape()->sensorEnabled()) << "the post stands up and holds the ball";
  exp->launch();
  // Stops at the frame in which the separation is handled, before later steps could change the
  // state checked below; the 120 frames keep a missed collision from looping forever.
  for (int f = 0; f < 120 && exp->separationArmed(); ++f) frame();
  ASSERT_FALSE(exp->separationArmed());
  // Equal height and equal vertical speed give both balls the same fall time, which is what lets
  // the landing distances stand for horizontal speeds.
  EXPECT_DOUBLE_EQ(exp->ball2()->position().y, exp->ball1()->position().y);
  EXPECT_DOUBLE_EQ(exp->ball2()->velocity().y, exp->ball1()->velocity().y);
  EXPECT_GT(exp->ball2()->velocity().x, exp->ball1()->velocity().x);
  EXPECT_TRUE(exp->postShape()->sensorEnabled());
  // Tapping the target ball does nothing while it flies.
  exp->toggleTarget();
  // onPost is the chosen setting, not contact: it stays true after the ball has left, and the next
  // reset relies on it to put the ball back.
  EXPECT_TRUE(exp->onPost());
}

TEST_F(MomentumExpTest, WhilePausedLaunchAndResetChangeTheWeldsAndTheBallsMoveOnResume) {
  exp->toggleTarget();
  frame(20);
  engine().setPlay(false);
  const auto at = exp->ball1()->position();
  exp->launch();
  EXPECT_FALSE(welded(exp->weld1()));
  EXPECT_FALSE(welded(exp->weld2()));
  // A launch with the target up arms three listeners, one for the collision and one for each
  // ball's landing. The reset below must disarm them, or a later contact could be taken for part
  // of this launch.
  EXPECT_TRUE(exp->separationArmed() && exp->landing1Armed() && exp->landing2Armed());
  frame(30);
  EXPECT_EQ(exp->ball1()->position().x, at.x);
  engine().setPlay(true);
  frame(10);
  EXPECT_NE(exp->ball1()->position().x, at.x);
  engine().setPlay(false);
  exp->resetBalls();
  EXPECT_TRUE(welded(exp->weld1()) && welded(exp->weld2()));
  EXPECT_FALSE(exp->separationArmed() || exp->landing1Armed() || exp->landing2Armed());
  engine().setPlay(true);
}

// A restored set-up: the settings come back (an undo must not lose them),
// the marks do not; a hostile record is clamped.
std::shared_ptr<MomentumExp> restore(const platform::core::Value& record) {
  auto again = MomentumExp::create();
  auto shell = physics::EquipmentShell::create();
  shell->setComponent(again);
  shell->addChild(again);
  physics::PhysicsBridge::getEquipmentShellConatiner()->addChild(shell);
  // The record is applied once the shell is in the container; the callers expect a body to exist
  // as soon as this returns.
  again->setData(record);
  return again;
}

TEST_F(MomentumExpTest, ARestoredSetUpKeepsItsSettingsButNotItsMarks) {
  exp->setMass1(11);
  exp->moveCatch(-400);
  exp->toggleTarget();
  run();
  auto record = exp->getData();
  auto again = restore(record);
  ASSERT_TRUE(again->body());
  EXPECT_EQ(again->getExpCount(), "115-400");
  EXPECT_EQ(again->slider1()->right()->text(), "11g");
  EXPECT_NEAR(again->ball1()->mass(), 11, 1e-9);
  EXPECT_TRUE(again->onPost());
  EXPECT_FALSE(again->postShape()->sensorEnabled());
  EXPECT_EQ(again->paper()->dots().size(), 2u) << "a blank sheet";
  // Saving the restored set-up must give the same record, so repeated undo and redo cannot drift.
  EXPECT_EQ(again->getData().toJson(), record.toJson());

  // One key is set per case and the others fall back to 15, 5 and -300. So 99 is held at 15, -3 at
  // 1 and 1e9 at -215, while 12.6 rounds to 13.
  struct Case {
    const char* key;
    platform::core::Value value;
    const char* expectedKey;
  } cases[] = {{"leftMass", 99, "155-300"},   {"leftMass", NAN, "155-300"},  {"rightMass", -3, "151-300"},
               {"catchX", 1e9, "155-215"},    {"catchX", "x", "155-300"},    {"leftMass", 12.6, "135-300"}};
  for (const auto& c : cases) {
    auto hostile = exp->getData();
    // exp itself stands at 11 g and -400, so its own values must go first for the defaults to
    // show.
    for (const char* k : {"leftMass", "rightMass", "catchX"}) hostile.erase(k);
    hostile[c.key] = c.value;
    auto h = restore(hostile);
    ASSERT_TRUE(h->body()) << c.key;
    EXPECT_EQ(h->getExpCount(), c.expectedKey) << c.key << " = " << c.value.toString();
    h->parent()->removeFromParent();
  }
}

TEST_F(MomentumExpTest, RemovingTheShellTakesEveryBodyJointListenerAndTimer) {
  exp->toggleTarget();
  frame(10);
  exp->launch();
  frame(30);
  // These copies keep the bodies and welds alive after the removal, so they can still be asked
  // whether they are in a world.
  const auto bodies = {exp->ball1(), exp->ball2(), exp->carbon()};
  const auto welds = {exp->weld1(), exp->weld2()};
  exp->parent()->removeFromParent();
  // Steps the world after the removal in mid-flight, when a listener left behind would have a
  // chance to run.
  frame(2);
  for (auto& b : bodies) EXPECT_FALSE(b->world());
  for (auto& w : welds) EXPECT_FALSE(w->world());
  EXPECT_FALSE(exp->separationArmed() || exp->landing1Armed() || exp->landing2Armed() || exp->passingTrack());
  EXPECT_TRUE(world().constraints().empty());
  EXPECT_EQ(timers->size(), 0u);
}

// The sheet alone: configurations, colours, primes and letters.
class PaperTest : public ApparatusFixture {};

TEST_F(PaperTest, EachNewConfigurationTakesAColourAndOnePrimeMoreAndAnOldOneKeepsItsOwn) {
  auto paper = Paper::create();
  paper->initFirstPoint({-278, 0});
  paper->clear("155-300");
  EXPECT_EQ(paper->pointColor(), Paper::kInkColour);
  EXPECT_DOUBLE_EQ(paper->targetOriginX(), -244);
  paper->addPoint({"155-300", {10, 3}, Paper::P});
  paper->addPoint({"105-300", {-20, 1}, Paper::M});
  paper->addPoint({"105-250", {-50, 1}, Paper::N});
  // A reference to the sheet's own list, so the checks after later addPoint calls see the updated
  // configurations.
  const auto& configs = paper->configs();
  ASSERT_EQ(configs.size(), 3u);
  EXPECT_EQ(configs[0].letters[0]->text(), "P");
  EXPECT_EQ(configs[1].letters[1]->text(), "M'");
  EXPECT_EQ(configs[2].letters[2]->text(), "N''");
  EXPECT_EQ(configs[0].colour, Paper::kInkColour);
  // The letter is centred on the landing's x, while its y stays 0 even though the landing was at
  // 1.
  EXPECT_DOUBLE_EQ(configs[1].letters[1]->x(), -20 - Paper::kLetterW / 2);
  EXPECT_DOUBLE_EQ(configs[1].letters[1]->y(), 0);
  // Back to the first configuration: its own colour and letters.
  paper->addPoint({"155-300", {40, 0}, Paper::P});
  ASSERT_EQ(configs.size(), 3u);
  EXPECT_EQ(paper->dots().back().colour, Paper::kInkColour);
  // A second landing of the same ball moves the existing letter and replaces the latest distance:
  // 10 becomes 40.
  EXPECT_DOUBLE_EQ(configs[0].letters[0]->x(), 40 - Paper::kLetterW / 2);
  EXPECT_DOUBLE_EQ(configs[0].latest[0], 40);
  EXPECT_TRUE(std::isnan(configs[0].latest[1]));
  // A landing's dot lies within 5 of its point, on the sheet's centre line.
  for (const auto& d : paper->dots()) EXPECT_LE(std::abs(d.y), Paper::kScatter + 1e-9);
  EXPECT_LE(std::abs(paper->dots().back().x - 40), Paper::kScatter + 1e-9);
  paper->clear("105-250");
  ASSERT_EQ(paper->configs().size(), 1u);
  // A configuration brings its three letters P, M and N from the start, marked or not; those of
  // the three earlier ones are gone.
  EXPECT_EQ(paper->letterLayer()->numChildren(), 3);
}

TEST_F(MomentumExpTest, AChangedMassOrCatchStartsANewConfigurationOnTheSheet) {
  run();
  exp->setMass1(12);
  run();
  exp->moveCatch(-350);
  run();
  // The mass and the catch change with no run between them, so the passing state 155-350 gets no
  // entry: a landing adds a configuration, a changed setting does not.
  exp->setMass1(15);
  exp->moveCatch(-300);
  run();
  const auto& configs = exp->paper()->configs();
  ASSERT_EQ(configs.size(), 3u);
  EXPECT_EQ(configs[1].key, "125-300");
  EXPECT_EQ(configs[2].key, "125-350");
  EXPECT_EQ(exp->paper()->dots().back().config, 0u) << "back at 155-300";
}

}  // namespace
