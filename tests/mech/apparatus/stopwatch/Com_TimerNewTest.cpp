// The stopwatch: it reads the experiment clock, 20 ms a step, so it shows
// 1.000 s after 50 steps and counts neither a span paused by its own button
// nor one the simulation stood still; the hands turn once in 30 s and 15 min;
// reset works in every state; the record keeps the time shown; removal
// stops the ticking and the frame handler.

#include <gtest/gtest.h>

#include <numbers>

#include "mech/support/ApparatusAtlas.h"
#include "mech/tools/ToolFixture.h"
#include "mech/apparatus/stopwatch/Com_TimerNew.h"
#include "mech/apparatus/stopwatch/StopwatchClock.h"
#include "physics/model/Locale.h"
#include "physics/view/equipment/EquipmentShell.h"

using namespace mechtest;
using mech::Com_TimerNew;
using mech::StopwatchClock;

namespace {

// One full turn in radians, the unit the hand angles below are compared in.
constexpr double kTurn = 2 * std::numbers::pi;

TEST(StopwatchClockTest, CountsOnlyRunningSpansOfTheClock) {
  StopwatchClock c;
  EXPECT_EQ(c.elapsed(500), 0);
  c.press(100);  // start
  // The clock reading is passed in on each call, so the test sets time freely: started at 100 and
  // read at 1100 gives 1000.
  EXPECT_EQ(c.elapsed(1100), 1000);
  c.press(1100);  // pause
  EXPECT_EQ(c.elapsed(5000), 1000) << "the paused span is not counted";
  c.press(5000);  // resume
  EXPECT_EQ(c.elapsed(5240), 1240);
  // Still running since 5000 with 1000 kept from before; plain subtraction at 4000 would give 1000
  // - 1000 = 0, so a negative span has to count as nothing.
  EXPECT_EQ(c.elapsed(4000), 1000) << "a clock behind the start adds nothing";
  c.reset();
  EXPECT_FALSE(c.started());
  EXPECT_EQ(c.elapsed(9000), 0);
  c.press(9000);
  EXPECT_EQ(c.elapsed(9020), 20) << "it starts again from 0";
}

TEST(StopwatchClockTest, HandsAndTextFollowTheTime) {
  // Angles are not wrapped at a full turn: 900000 ms is 900000 / 30000 = 30 turns of the second
  // hand and one of the minute hand.
  struct Case {
    double ms, second, minute;
    const char* text;
  } cases[] = {{0, 0, 0, "0.000秒"},
               {1200, 0.04 * kTurn, 1200 / 900000.0 * kTurn, "1.200秒"},
               {10000, kTurn / 3, kTurn / 90, "10.000秒"},
               {30000, kTurn, kTurn / 30, "30.000秒"},
               {900000, 30 * kTurn, kTurn, "900.000秒"}};
  for (const auto& c : cases) {
    EXPECT_NEAR(StopwatchClock::secondHand(c.ms), c.second, 1e-12) << c.ms;
    EXPECT_NEAR(StopwatchClock::minuteHand(c.ms), c.minute, 1e-12) << c.ms;
    EXPECT_EQ(StopwatchClock::label(c.ms, "秒"), c.text);
  }
}

class Com_TimerNewTest : public ToolFixture {
 protected:
  void SetUp() override {
    ToolFixture::SetUp();
    loadApparatusAtlas(Com_TimerNew::kAtlas);
    w = Com_TimerNew::create();
    BenchDouble::put(w, 1024, 700);
  }
  // Builds the expected text with the current locale's unit, so the checks hold in whichever
  // language is loaded.
  static std::string shown(double ms) {
    return StopwatchClock::label(ms, physics::Locale::getInstance().getProperty("stopwatch_seconds"));
  }
  std::shared_ptr<Com_TimerNew> w;
};

TEST_F(Com_TimerNewTest, ShowsOneSecondAfterFiftyStepsAndStandsStillWithTheSimulation) {
  EXPECT_EQ(w->text(), "") << "empty until the first start";
  EXPECT_FALSE(w->frameHandlerOn());
  // The clock is compared by difference, so the test does not rely on it reading 0 after the
  // set-up.
  const double c0 = engine().getTimer();
  w->playGo();
  EXPECT_TRUE(w->is_animation_playing());
  EXPECT_TRUE(w->ticking());
  frame(50);
  EXPECT_EQ(engine().getTimer() - c0, 1000);
  EXPECT_EQ(w->text(), shown(1000));
  // 1000 ms of a 30000 ms turn is one thirtieth of it.
  EXPECT_NEAR(w->secondRotation(), kTurn / 30, 1e-12);

  engine().setPlay(false);
  frame(20);
  EXPECT_EQ(w->text(), shown(1000)) << "the simulation paused, the reading stands";
  // Ticking stops with the simulation although the stopwatch's own button was not pressed, and it
  // comes back without a press once play resumes.
  EXPECT_FALSE(w->ticking());
  engine().setPlay(true);
  frame(5);
  EXPECT_EQ(w->text(), shown(1100));
  EXPECT_TRUE(w->ticking());

  w->playGo();  // pause
  EXPECT_FALSE(w->ticking());
  frame(30);
  EXPECT_EQ(w->text(), shown(1100));
  w->playGo();  // resume
  frame(10);
  // The 30 steps while paused would have been 600 ms; only the 10 after resuming count, so 1100 +
  // 200 = 1300.
  EXPECT_EQ(w->text(), shown(1300)) << "the paused span is not counted";

  w->playStop();
  // Reset while running leaves a written zero, unlike the empty text before the first start.
  EXPECT_EQ(w->text(), shown(0));
  EXPECT_EQ(w->secondRotation(), 0);
  EXPECT_EQ(w->minuteRotation(), 0);
  EXPECT_FALSE(w->ticking());
  EXPECT_FALSE(w->frameHandlerOn());
  frame(5);
  EXPECT_EQ(w->text(), shown(0));
  w->playGo();
  frame(1);
  EXPECT_EQ(w->text(), shown(20)) << "the next start counts from 0";
}

TEST_F(Com_TimerNewTest, TheTopButtonActsWhenItsTouchBegins) {
  auto area = w->getChildByName("button_topBtn");
  ASSERT_TRUE(area);
  // Bounds are taken in stage coordinates, which the simulated touches use.
  const auto b = area->getBounds(stage.get());
  touch(1, platform::display::TouchPhase::Began, b.x + 50, b.y + 50);
  // Checked before the touch ends, so a button that acted on release would fail here.
  EXPECT_TRUE(w->is_animation_playing());
  touch(1, platform::display::TouchPhase::Ended, b.x + 50, b.y + 50);
  auto side = w->getChildByName("button_rightBtn");
  ASSERT_TRUE(side);
  const auto s = side->getBounds(stage.get());
  touch(1, platform::display::TouchPhase::Began, s.x + 10, s.y + 90);
  touch(1, platform::display::TouchPhase::Ended, s.x + 10, s.y + 90);
  // The stopwatch was running when the side button was pressed, so this covers a reset without a
  // pause first.
  EXPECT_FALSE(w->clock().started());
}

TEST_F(Com_TimerNewTest, TheRecordKeepsTheTimeShownAndRemovalLeavesNothingRunning) {
  EXPECT_FALSE(w->getData().has("elapsedMs")) << "a reset stopwatch saves the base record";
  w->playGo();
  // 25 steps of 20 ms make the 500 ms that the restored copy must show.
  frame(25);
  w->playGo();  // paused at 500 ms
  const auto saved = w->getData();
  EXPECT_EQ(saved["classType"].asString(), Com_TimerNew::kClassName);
  auto back = Com_TimerNew::create();
  BenchDouble::put(back, 600, 700);
  back->setData(saved);
  EXPECT_EQ(back->text(), shown(500));
  // The whole record is compared, so restoring and saving again may neither add nor lose a field.
  EXPECT_EQ(back->getData(), saved);
  auto hostile = saved;
  hostile["elapsedMs"] = -1e300;
  auto other = Com_TimerNew::create();
  other->setData(hostile);
  // Read at clock 0, the result is the restored time alone, and the huge negative value has to
  // come out as 0.
  EXPECT_EQ(other->clock().elapsed(0), 0);

  back->playGo();  // running
  EXPECT_TRUE(back->ticking());
  // The parent is removed, not the stopwatch itself, and no frame runs before the checks: the
  // clean-up must happen during the removal.
  back->parent()->removeFromParent();
  EXPECT_FALSE(back->ticking());
  EXPECT_FALSE(back->frameHandlerOn());
}

}  // namespace
