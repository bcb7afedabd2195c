// The evacuated tube: the fall against a·n(n + 1)/2, the order of arrival
// with air and the common fall without, inverting mid-fall, the pump's
// three seconds and its latest-press completion, pausing, the record and
// removal.

#include <gtest/gtest.h>

#include <cmath>

#include "mech/MechEngine.h"
#include "mech/tools/ToolFixture.h"
#include "mech/apparatus/freeFall/FreeFallMotion.h"
#include "mech/apparatus/freeFall/TubeFall.h"
#include "platform/core/Clock.h"
#include "platform/core/TimerQueue.h"
#include "platform/display/Juggler.h"

using namespace mechtest;
using mech::FreeFallMotion;
using mech::TubeFall;

namespace {

// Frames until each object stops, from a fresh fall.
std::array<int, 3> arrivals(TubeFall f) {
  // The fall is taken by value, so the caller's copy stays at its start. An entry of −1 means the
  // object had not stopped within the cap of 999 steps.
  std::array<int, 3> at{-1, -1, -1};
  for (int n = 1; n < 1000 && f.moving(); ++n) {
    f.step();
    for (int i = 0; i < 3; ++i)
      if (f.stopped[i] && at[i] < 0) at[i] = n;
  }
  return at;
}

// Speed grows by a before each move, so n steps cover a + 2a + … + na = a·n(n + 1)/2; with a =
// 0.5, three steps give 0.5 + 1 + 1.5 = 3. Upright, the objects run from kTopY to kBottomY, and
// turned over they run back.
TEST(TubeFallTest, EachObjectFollowsItsClosedFormUntilTheFarEnd) {
  for (bool evacuated : {false, true})
    for (bool upright : {true, false}) {
      SCOPED_TRACE(testing::Message() << "evacuated " << evacuated << " upright " << upright);
      TubeFall f;
      f.evacuated = evacuated;
      f.start(upright);
      const double from = upright ? TubeFall::kTopY : TubeFall::kBottomY;
      const double length = TubeFall::kBottomY - TubeFall::kTopY;
      for (int n = 1; f.moving(); ++n) {
        f.step();
        for (int i = 0; i < 3; ++i) {
          // Without air all three take the acceleration of kHan.
          const double a = evacuated ? TubeFall::kAccel[TubeFall::kHan] : TubeFall::kAccel[i];
          // An object that would pass the far end is set exactly on it.
          const double want = std::min(TubeFall::fallen(a, n), length);
          EXPECT_NEAR(std::abs(f.y[i] - from), want, 1e-9) << "object " << i << " frame " << n;
        }
        if (evacuated) {
          // Exact equality is meant: the three go through the same arithmetic, so not even
          // rounding may part them.
          EXPECT_EQ(f.y[0], f.y[1]);
          EXPECT_EQ(f.y[1], f.y[2]);
        }
      }
    }
}

TEST(TubeFallTest, WithAirTheBlockArrivesFirstThenTheCoinThenTheFeather) {
  TubeFall f;
  f.start(true);
  const auto at = arrivals(f);
  EXPECT_LT(at[TubeFall::kBlock], at[TubeFall::kHan]);
  EXPECT_LT(at[TubeFall::kHan], at[TubeFall::kBird]);
  // 641.7 px: n(n + 1)/2 · a first reaches it at these frames.
  EXPECT_EQ(at[TubeFall::kBlock], 43);
  EXPECT_EQ(at[TubeFall::kHan], 51);
  EXPECT_EQ(at[TubeFall::kBird], 80);
  f.evacuated = true;
  f.start(false);
  const auto together = arrivals(f);
  EXPECT_EQ(together, (std::array<int, 3>{51, 51, 51}));
}

// Fixture with two separate times: frame() moves the fall, while wait() moves a manual clock that
// the pump's completion depends on. Neither advances the other.
class FreeFallMotionTest : public ToolFixture {
 protected:
  void SetUp() override {
    ToolFixture::SetUp();
    auto& ctx = platform::core::Context::current();
    clock = std::make_shared<platform::core::ManualClock>();
    // The queue goes into the context so that the pump's completion is scheduled on the manual
    // clock. The raw pointer does not own it.
    timers = &ctx.put<platform::core::TimerQueue>(std::make_shared<platform::core::TimerQueue>(*clock));
    tube = FreeFallMotion::create();
    BenchDouble::put(tube, 0, 0);
  }
  void wait(double ms) {
    clock->advance(ms);
    // Advancing the clock fires nothing by itself; the update runs the timers that have fallen
    // due.
    timers->update();
  }
  // Positions are in the tube's own coordinates. Once it is turned over, kBottomY is the upper end
  // on the screen and falling lowers y.
  std::array<double, 3> ys() const {
    return {tube->objects()[0]->y(), tube->objects()[1]->y(), tube->objects()[2]->y()};
  }
  std::shared_ptr<platform::core::ManualClock> clock;
  platform::core::TimerQueue* timers = nullptr;
  std::shared_ptr<FreeFallMotion> tube;
};

TEST_F(FreeFallMotionTest, ObjectsRestUntilTheFirstInvertAndInvertingAgainRestarts) {
  const auto rest = ys();
  frame(30);
  EXPECT_EQ(ys(), rest);
  EXPECT_FALSE(tube->falling());

  tube->invert();
  EXPECT_FALSE(tube->upright());
  EXPECT_EQ(tube->scaleX(), -1);
  EXPECT_DOUBLE_EQ(tube->y(), 760) << "turned over in place";
  EXPECT_EQ(ys(), (std::array<double, 3>{TubeFall::kBottomY, TubeFall::kBottomY, TubeFall::kBottomY}));
  frame(10);
  // After 10 frames the block has fallen 0.7 · 55 = 38.5.
  EXPECT_NEAR(tube->objects()[TubeFall::kBlock]->y(), TubeFall::kBottomY - TubeFall::fallen(0.7, 10), 1e-9);

  // Mid-fall: back at the new top, at rest.
  tube->invert();
  EXPECT_TRUE(tube->upright());
  EXPECT_DOUBLE_EQ(tube->y(), 0);
  EXPECT_EQ(tube->scaleX(), 1);
  EXPECT_DOUBLE_EQ(tube->rotation(), 0);
  EXPECT_EQ(ys(), (std::array<double, 3>{TubeFall::kTopY, TubeFall::kTopY, TubeFall::kTopY}));
  frame(1);
  // One frame from rest moves the feather by 0.2. Speed kept from the broken-off fall would carry
  // it further.
  EXPECT_NEAR(tube->objects()[TubeFall::kBird]->y(), TubeFall::kTopY + 0.2, 1e-9) << "from zero speed";

  // The feather needs 80 frames, the longest of the three.
  frame(100);
  EXPECT_FALSE(tube->falling()) << "the handler leaves once all have stopped";
  EXPECT_EQ(ys(), (std::array<double, 3>{TubeFall::kBottomY, TubeFall::kBottomY, TubeFall::kBottomY}));
}

TEST_F(FreeFallMotionTest, PausingFreezesTheFallAndPlayingGoesOnAtTheSameSpeed) {
  tube->invert();
  frame(5);
  const auto at = ys();
  engine().setPlay(false);
  frame(20);
  EXPECT_EQ(ys(), at);
  engine().setPlay(true);
  frame(1);
  // Five frames before the pause and one after it make the sixth of a single fall, 0.5 · 21 =
  // 10.5. Restarting from zero speed would give only 7.5 + 0.5 = 8.
  EXPECT_NEAR(tube->objects()[TubeFall::kHan]->y(), TubeFall::kBottomY - TubeFall::fallen(0.5, 6), 1e-9);
}

TEST_F(FreeFallMotionTest, PumpingTakesThreeSecondsAndLettingAirInIsAtOnce) {
  // Both labels are taken before the first press, to show later that the pump's label changes and
  // comes back while the other stays the same.
  const auto invertLabel = tube->invertButton()->label();
  const auto pumpLabel = tube->pumpButton()->label();
  tube->pump();
  EXPECT_TRUE(tube->pumping());
  EXPECT_FALSE(tube->invertButton()->visible());
  EXPECT_TRUE(tube->pumpClip()->visible());
  EXPECT_TRUE(tube->pumpClip()->isPlaying());
  EXPECT_TRUE(platform::display::Juggler::instance().contains(tube->pumpClip().get()));
  tube->pump();  // ignored while pumping
  // The tube counts as evacuated from the press, not from the end of the three seconds. It also
  // shows that the second press did not toggle it back.
  EXPECT_TRUE(tube->fall().evacuated);
  // The pump runs on while the simulation is paused.
  engine().setPlay(false);
  // One millisecond short of the end, so the next wait pins the completion to exactly 3000.
  wait(2999);
  EXPECT_TRUE(tube->pumping());
  wait(1);
  EXPECT_FALSE(tube->pumping());
  EXPECT_TRUE(tube->invertButton()->visible());
  EXPECT_FALSE(tube->pumpClip()->visible());
  EXPECT_FALSE(platform::display::Juggler::instance().contains(tube->pumpClip().get()));
  // Frame 1 of the clamp goes with the evacuated tube and frame 0 with air let in.
  EXPECT_EQ(tube->clamp()->currentFrame(), 1);
  EXPECT_NE(tube->pumpButton()->label(), pumpLabel);
  EXPECT_EQ(invertLabel, tube->invertButton()->label());

  tube->pump();  // air in
  EXPECT_FALSE(tube->fall().evacuated);
  EXPECT_FALSE(tube->pumping());
  EXPECT_TRUE(tube->invertButton()->visible());
  EXPECT_EQ(tube->clamp()->currentFrame(), 0);
  EXPECT_EQ(tube->pumpButton()->label(), pumpLabel);
}

// On the clock, air goes in at 3000 with its completion due at 6000, and the second pumping starts
// at 4000 and is due at 7000. At 6500 the older completion has passed without effect, and at 7000
// the newer one ends the pumping.
TEST_F(FreeFallMotionTest, AnEarlierPressNeverEndsALaterPumping) {
  tube->pump();
  wait(3000);
  tube->pump();  // air in: its completion is pending
  wait(1000);
  tube->pump();  // pump again
  wait(2500);    // the air press's three seconds are over
  EXPECT_TRUE(tube->pumping());
  EXPECT_TRUE(tube->pumpClip()->isPlaying());
  wait(500);
  EXPECT_FALSE(tube->pumping());
  EXPECT_EQ(tube->clamp()->currentFrame(), 1);
}

TEST_F(FreeFallMotionTest, EvacuatedTheTubeDropsAllThreeTogether) {
  tube->pump();
  wait(3000);
  tube->invert();
  for (int n = 1; n <= 60; ++n) {
    frame(1);
    const auto y = ys();
    EXPECT_EQ(y[0], y[1]);
    EXPECT_EQ(y[1], y[2]);
    // The clamp matters from frame 51 on, when the objects lie at kTopY, the lower end of the
    // inverted tube.
    EXPECT_NEAR(y[0], std::max(TubeFall::kTopY, TubeFall::kBottomY - TubeFall::fallen(0.5, n)), 1e-9);
  }
}

TEST_F(FreeFallMotionTest, TheRecordIsTheBaseOneAndRemovalLeavesNothingRunning) {
  tube->invert();
  // Inverting and pumping together leave a frame handler, a playing clip and a pending timer for
  // the removal to clear.
  tube->pump();
  auto record = tube->getData();
  auto back = FreeFallMotion::create();
  back->setData(record);
  EXPECT_EQ(back->getData(), record);
  // The record was taken while the tube was inverted and evacuated, and it carries neither state
  // over.
  EXPECT_TRUE(back->upright());
  EXPECT_FALSE(back->fall().evacuated);

  const auto buttonShell = tube->pumpButton()->parent();
  EXPECT_EQ(buttonShell, tube->parent()) << "the buttons stand in the shell";
  // The shell is removed but the fixture still holds the tube, so these checks show that removal
  // does the clearing and not the tube's destruction.
  tube->parent()->removeFromParent();
  EXPECT_FALSE(tube->hasEventListener(platform::display::Event::ENTER_FRAME));
  EXPECT_FALSE(platform::display::Juggler::instance().contains(tube->pumpClip().get()));
  EXPECT_EQ(tube->pumpButton()->parent(), nullptr);
  EXPECT_EQ(tube->invertButton()->parent(), nullptr);
  EXPECT_EQ(timers->size(), 0u) << "the pump's completion dies with the tube";
  EXPECT_FALSE(tube->pumping());
}

}  // namespace
