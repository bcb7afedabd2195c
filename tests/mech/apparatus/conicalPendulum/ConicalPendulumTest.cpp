// The conical pendulum: its readouts for a drag against the closed forms, a
// run whose period is 2π √(L cos θ / g), pausing, the stop step, and its
// record.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "mech/tools/ToolFixture.h"
#include "mech/apparatus/conicalPendulum/ConicalPendulum.h"
#include "mech/apparatus/conicalPendulum/ConicalModel.h"
#include "platform/ui/TextInput.h"

using namespace mechtest;
using mech::ConicalModel;
using mech::ConicalPendulum;
using platform::display::TouchPhase;

namespace {

// Where the pendulum is put on the stage. Touch points are stage coordinates, so the tests add
// these to the ball's own position.
constexpr double kX = 700, kY = 500;

// Takes the angle in radians and gives seconds, for a length of 2.0 and g = 9.8. The cosine makes
// the sign of the angle irrelevant; at rest the result is 2π √(2 / 9.8) = 2.838.
double textbookPeriod(double theta) {
  return 2 * std::numbers::pi * std::sqrt(2.0 * std::cos(theta) / 9.8);
}

TEST(ConicalModelTest, DragReadoutsFollowTheClosedForms) {
  struct Case {
    double dragX, y, degrees;
    const char* angle;
    const char* radius;
    double period;
  };
  // The ball moves on an arc of 250 units: 100 across gives y = √(250² − 100²) = 229.129. The
  // expected angle fits a pivot 15 units lower, atan(100 / 214.129) = 25.03°, and the radius text
  // fits 200 · tanθ = 93. A pull to the left changes the sign of the angle but not of the radius.
  const std::vector<Case> cases = {
      {100, 229.129, 25.03, "25.03°  tanθ=0.47", "R=93", 2.702},
      {-100, 229.129, -25.03, "-25.03°  tanθ=-0.47", "R=93", 2.702},
      {0, 250, 0, "0.00°  tanθ=0.00", "R=0", 2.838},
      // Beyond the limit the drag stops at 170 units: the largest cone.
      {500, 183.303, 45.29, "45.29°  tanθ=1.01", "R=202", 2.381},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dragX);
    const auto p = ConicalModel::dragPoint(c.dragX);
    EXPECT_NEAR(p.y, c.y, 1e-3);
    const double theta = ConicalModel::angleOf(p);
    EXPECT_NEAR(theta * 180 / std::numbers::pi, c.degrees, 0.005);
    EXPECT_EQ(ConicalModel::angleText(theta), c.angle);
    EXPECT_EQ(ConicalModel::radiusText(theta), c.radius);
    EXPECT_NEAR(ConicalModel::period(theta), c.period, 5e-4);
    EXPECT_NEAR(ConicalModel::period(theta), textbookPeriod(theta), 1e-12);
  }
  EXPECT_NEAR(ConicalModel::depthOf(100), 51.16, 0.005);
}

// Rounding comes before the split into seconds and hundredths, so that a carry reaches the
// seconds: 1999 ms is 199.9 hundredths, rounds to 200 and shows 02:00, while 1994 ms rounds down
// to 199. Negative times show as zero.
TEST(ConicalModelTest, TheTimeTextRoundsToHundredthsAndNeverShowsAHundred) {
  const std::vector<std::pair<double, const char*>> cases = {
      {0, "00:00"}, {1994, "01:99"}, {1999, "02:00"}, {12340, "12:34"}, {-5, "00:00"}};
  for (auto [ms, want] : cases) EXPECT_EQ(ConicalModel::timeText(ms), want) << ms;
}

class ConicalPendulumTest : public ToolFixture {
 protected:
  void SetUp() override {
    ToolFixture::SetUp();
    p = ConicalPendulum::create();
    BenchDouble::put(p, kX, kY);
    frame();
  }
  // Drags the ball by dx in steps, a frame after each, and lets go.
  void pull(double dx, int steps = 10) {
    // The touch lands 30 units below the ball's origin. The ball must move by the finger's travel
    // and not jump to the finger, or it would not end at exactly dx.
    const double gx = kX + p->ball()->x(), gy = kY + p->ball()->y() + 30;
    touch(1, TouchPhase::Began, gx, gy);
    for (int i = 1; i <= steps; ++i) {
      touch(1, TouchPhase::Moved, gx + dx * i / steps, gy);
      frame();
    }
    // No frame follows the release, so a timer read right after pull() is the moment the run
    // began. The period tests depend on this.
    touch(1, TouchPhase::Ended, gx + dx, gy);
  }
  std::shared_ptr<ConicalPendulum> p;
};

TEST_F(ConicalPendulumTest, ADragShowsTheAngleAndTheReleaseRunsRound) {
  EXPECT_TRUE(p->angleLabel()->text().empty());
  pull(100);
  // The timer counts milliseconds and periodS() seconds, so T * 250 is a quarter turn and T * 750
  // three quarters: about 675 and 2026 ms for a period of 2.702 s.
  const double start0 = engine().getTimer();
  EXPECT_TRUE(p->running());
  EXPECT_NEAR(p->ball()->x(), 100, 1e-9);
  EXPECT_EQ(p->angleLabel()->text(), "25.03°  tanθ=0.47");
  EXPECT_EQ(p->radiusText()->text(), "R=93");
  EXPECT_NEAR(p->ball()->currentY, 51.16, 0.005);
  frame();
  // A quarter of a period later the ball is farthest away, small; three quarters, nearest.
  const double T = p->periodS();
  while (engine().getTimer() - start0 < T * 250) frame();
  EXPECT_NEAR(p->ball()->y(), 250 - 51.16, 0.5);
  // The size follows the height: 198.84 / 250 is about 0.795 at the far point.
  EXPECT_NEAR(p->ball()->scaleX(), (250 - 51.16) / 250, 0.002);
  while (engine().getTimer() - start0 < T * 750) frame();
  EXPECT_NEAR(p->ball()->y(), 250 + 51.16, 0.5);
  EXPECT_FALSE(p->timeText()->text().empty());
}

TEST_F(ConicalPendulumTest, ItsPeriodIsTheConicalPendulumsWithinAThousandth) {
  pull(100);
  const double theta = ConicalModel::angleOf(ConicalModel::dragPoint(100));
  const double start = engine().getTimer();
  // Upward crossings of the axis (x from − to +), timed between frames.
  std::vector<double> crossings;
  double prevX = p->ball()->x(), prevT = engine().getTimer();
  // Eleven crossings enclose ten periods, about 27 s. The limit of 60 s ends the loop if the ball
  // stops crossing, and the assertion below then reports it.
  while (crossings.size() < 11 && engine().getTimer() - start < 60000) {
    frame();
    const double x = p->ball()->x(), t = engine().getTimer();
    // The crossing is placed between two frames by straight-line interpolation: from x = −3 to x =
    // 1 it lies three quarters of the way through the frame. Since prevX is below zero and x is
    // not, the divisor is positive, and a ball exactly on the axis is counted once.
    if (prevX < 0 && x >= 0) crossings.push_back(prevT + (t - prevT) * (-prevX) / (x - prevX));
    prevX = x;
    prevT = t;
  }
  ASSERT_EQ(crossings.size(), 11u);
  const double measured = (crossings.back() - crossings.front()) / 10 / 1000;
  EXPECT_NEAR(measured / textbookPeriod(theta), 1, 1e-3) << "measured " << measured << " s";
  std::printf("conical period: measured %.5f s, 2pi sqrt(L cos theta / g) %.5f s\n", measured, textbookPeriod(theta));
  // The count agrees: ten full revolutions after 10 T.
  while ((engine().getTimer() - start) / 1000 < 10 * p->periodS() + 0.05) frame();
  // The ball starts at its greatest x, so its first upward crossing comes at 0.75 T and the
  // eleventh at 10.75 T. The count is therefore read between ten and eleven full turns.
  EXPECT_NE(p->countText()->text().find("10"), std::string::npos);
}

TEST_F(ConicalPendulumTest, PausingFreezesTheRunAndPlayGoesOnFromThere) {
  pull(120);
  frame(37);
  const double x = p->ball()->x(), y = p->ball()->y();
  const auto time = p->timeText()->text(), count = p->countText()->text();
  engine().setPlay(false);
  frame(50);
  EXPECT_EQ(p->ball()->x(), x);
  EXPECT_EQ(p->ball()->y(), y);
  EXPECT_EQ(p->timeText()->text(), time);
  EXPECT_EQ(p->countText()->text(), count);
  engine().setPlay(true);
  // A pull of 120 gives a period near 2.64 s, so the ball moves at most about 286 units a second.
  // The 15 units allowed below cover some 50 ms of motion, far less than the fifty paused frames
  // would add if they were counted.
  frame();
  // One more step of the clock, not the wall time of the pause.
  EXPECT_LT(std::hypot(p->ball()->x() - x, p->ball()->y() - y), 15);
}

TEST_F(ConicalPendulumTest, StopAndLeavingTheMassFieldRestTheBall) {
  // Both ways run on the same pendulum, so the second pass also shows that a stopped ball can be
  // pulled and released again.
  for (int way = 0; way < 2; ++way) {
    SCOPED_TRACE(way);
    pull(100);
    frame(30);
    const auto time = p->timeText()->text();
    if (way == 0)
      p->stopButton()->dispatchEventWith(platform::display::Event::TRIGGERED);
    else
      p->massField()->dispatchEventWith(platform::ui::TextInput::FOCUS_OUT);
    EXPECT_FALSE(p->running());
    // The ball must be at rest at once, before another frame, whereas the angle and radius texts
    // are checked only after frames have run.
    EXPECT_EQ(p->ball()->x(), 0);
    EXPECT_EQ(p->ball()->y(), 250);
    EXPECT_TRUE(p->ball()->touchable());
    EXPECT_EQ(p->timeText()->text(), time) << "time and count keep their values";
    frame(3);
    EXPECT_EQ(p->radiusText()->text(), "R=0");
    EXPECT_EQ(p->angleLabel()->text(), "0.00°  tanθ=0.00");
  }
  EXPECT_TRUE(p->radiusLine()->graphics().meshes().empty()) << "no radius line until a new pull";
}

// Without a pull the angle is zero and the circle has no radius, yet the run must still count
// turns. 2900 ms is just past one rest period of 2.838 s, and the height must stay finite in this
// degenerate case.
TEST_F(ConicalPendulumTest, ATapStartsARunAtRestAndCountsTheRestPeriod) {
  const double gx = kX, gy = kY + 280;
  touch(1, TouchPhase::Began, gx, gy);
  touch(1, TouchPhase::Ended, gx, gy);
  ASSERT_TRUE(p->running());
  EXPECT_NEAR(p->periodS(), 2.838, 5e-4);
  const double start = engine().getTimer();
  while (engine().getTimer() - start < 2900) frame();
  EXPECT_EQ(p->ball()->x(), 0);
  EXPECT_NE(p->countText()->text().find("1"), std::string::npos);
  EXPECT_TRUE(std::isfinite(p->ball()->y()));
}

TEST_F(ConicalPendulumTest, ItSavesItsMassFieldAloneAndLeavesNoFrameHandler) {
  auto record = p->getData();
  EXPECT_EQ(record["classType"].asString(), ConicalPendulum::kClassName);
  EXPECT_EQ(record["mass"].asString(), "10");
  pull(80);
  EXPECT_EQ(p->getData(), record) << "a run is not saved";
  p->massField()->setText("25");
  record = p->getData();
  auto back = ConicalPendulum::create();
  BenchDouble::put(back, 300, 500);
  back->setData(record);
  EXPECT_EQ(back->getData(), record);
  // A four-digit text, a negative one and a number in place of text are each refused. They go to
  // the same pendulum, so the 25 that remains shows that a refused mass leaves the earlier one in
  // place.
  for (auto bad : {platform::core::Value("1234"), platform::core::Value("-5"), platform::core::Value(7)}) {
    auto r = record;
    r["mass"] = bad;
    back->setData(r);
    EXPECT_EQ(back->massField()->text(), "25") << "refused";
  }
  p->parent()->removeFromParent();
  EXPECT_FALSE(p->hasEventListener(platform::display::Event::ENTER_FRAME));
}

}  // namespace
