// The real-time vertical ticker timer: a hung weight falls with the strip
// once it is on, down its guide and no further; the wall-clock beat marks a
// dot only where the strip moved; switching off or a reset clears the dots
// and lifts hook and load back up, while the opening of its popup changes
// nothing; the ticking is one looping sound; the record and the delete.

#include <gtest/gtest.h>

#include <cmath>

#include "mech/MechEngine.h"
#include "mech/support/ApparatusAtlas.h"
#include "mech/event/ResetEvent.h"
#include "mech/apparatus/tickerTimer/TickerTimerFixture.h"
#include "mech/apparatus/tickerTimer/TickerTimer.h"
#include "mech/hook/HockGouBottom.h"
#include "mech/apparatus/hookedWeight/HockGouTop.h"
#include "mech/apparatus/hookedWeight/Hockcode.h"
#include "physics/view/equipment/EquipmentShell.h"
#include "platform/phys/World.h"
#include "platform/runtime/SoundEngine.h"

namespace {

using mech::TickerTimer;
using platform::phys::Vec2;

class TickerTimerTest : public mechtest::TickerTimerFixture {
 protected:
  void SetUp() override {
    TickerTimerFixture::SetUp();
    mechtest::loadApparatusAtlas(TickerTimer::kAtlas);
  }
  std::shared_ptr<TickerTimer> rtimer(double x = 900, double y = 300) {
    auto t = TickerTimer::create();
    mechtest::BenchDouble::put(t, x, y);
    return t;
  }
  // A 50 g hooked weight hung by its top hook on the timer's hook.
  std::shared_ptr<mech::Hockcode> hang(TickerTimer& t) {
    auto w = mech::Hockcode::create();
    mechtest::BenchDouble::put(w, 300, 300);
    const auto bodies = w->allBody();
    const Vec2 d = t.bottom->body()->position() + Vec2{0, 10} - bodies[1]->position();
    for (auto& b : bodies) b->setPosition(b->position() + d);
    beat(3);
    return w;
  }
  // Frames with the wall clock running alongside, one beat a frame.
  void beat(int n = 1) {
    for (int i = 0; i < n; ++i) {
      frame();
      wait(TickerTimer::kBeatMs);
    }
  }
  void expectNothingRunsAway() {
    for (auto& b : world().bodies()) {
      const auto p = b->position(), v = b->velocity();
      ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(v.x) && std::isfinite(v.y));
      ASSERT_LT(std::hypot(v.x, v.y), 1e5);
    }
  }
  static bool atTop(const TickerTimer& t) { return std::abs(t.hookTravel()) < 1; }
  static bool holds(const TickerTimer& t) { return t.bottom->isUseing && !t.bottom->bind.expired(); }
};

TEST_F(TickerTimerTest, AHungLoadWaitsForTheSwitchThenFallsNoFurtherThanTheGuide) {
  // The weight's own choices, and the heaviest mass a body's popup allows.
  for (double grams : {10.0, 100.0, 10000.0}) {
    SCOPED_TRACE(testing::Message() << grams << " g");
    SetUp();
    auto t = rtimer();
    auto w = hang(*t);
    if (grams == 10) w->setselectedIndex(0);
    if (grams == 100) w->setselectedIndex(3);
    if (grams == 10000) w->body()->setMass(grams);
    ASSERT_TRUE(holds(*t));
    beat(30);
    EXPECT_TRUE(atTop(*t)) << "held at the top while off";
    EXPECT_TRUE(t->dots().empty());
    EXPECT_FALSE(t->beating());

    t->toggleSwitch();
    EXPECT_EQ(t->switchBtn()->currentFrame(), 1);
    beat(120);
    EXPECT_NEAR(t->hookTravel(), TickerTimer::kTravel, 1);
    EXPECT_LE(t->hookTravel(), TickerTimer::kTravel + 0.5);
    expectNothingRunsAway();
    // The strip hangs from the hook and follows it.
    EXPECT_NEAR(t->strip()->y(), TickerTimer::kHookTop.y + t->hookTravel() - TickerTimer::kStripAboveHook, 1e-6);
    t->toggleSwitch();
    beat(10);
    EXPECT_TRUE(atTop(*t));
    expectNothingRunsAway();
  }
}

TEST_F(TickerTimerTest, EachBeatMarksWhereTheStripStandsAndOnlyWhereItMoved) {
  auto t = rtimer();
  hang(*t);
  t->toggleSwitch();
  beat(12);
  const auto& d = t->dots();
  ASSERT_GE(d.size(), 10u);
  // A falling strip: the dots climb it, spaced wider and wider.
  for (std::size_t i = 2; i < d.size(); ++i) {
    EXPECT_LT(d[i], d[i - 1]);
    EXPECT_GT(d[i - 1] - d[i], d[i - 2] - d[i - 1] - 1e-9);
  }
  EXPECT_DOUBLE_EQ(d.back(), -t->strip()->y() + TickerTimer::kStampY);

  // Beats without frames: the strip stands, so one dot at most.
  const auto n = d.size();
  for (int i = 0; i < 5; ++i) wait(TickerTimer::kBeatMs);
  EXPECT_EQ(t->dots().size(), n);
  // Frames without the wall clock: no beat, no dot.
  frame(5);
  EXPECT_EQ(t->dots().size(), n);
  wait(TickerTimer::kBeatMs);
  EXPECT_EQ(t->dots().size(), n + 1);
}

TEST_F(TickerTimerTest, PausedTheStripGetsNoDotsWhileTheTickingGoesOn) {
  auto t = rtimer();
  hang(*t);
  t->toggleSwitch();
  beat(3);
  EXPECT_TRUE(t->ticking());
  engine().setPlay(false);
  beat();  // the last step's travel
  const auto n = t->dots().size();
  beat(10);
  EXPECT_EQ(t->dots().size(), n);
  EXPECT_TRUE(t->ticking()) << "one looping sound while on, paused too";
  EXPECT_TRUE(t->beating());
  const int channels = platform::runtime::SoundEngine::instance().activeChannels();
  beat(100);
  EXPECT_EQ(platform::runtime::SoundEngine::instance().activeChannels(), channels) << "no new play at each beat";
  engine().setPlay(true);
  beat();
  EXPECT_EQ(t->dots().size(), n + 1);
}

TEST_F(TickerTimerTest, WithoutALoadTheStripStandsAndTheBeatsMarkOneDot) {
  auto t = rtimer();
  t->toggleSwitch();
  beat(20);
  EXPECT_TRUE(atTop(*t));
  EXPECT_EQ(t->dots().size(), 1u) << "beats at one place give one dot";
  EXPECT_TRUE(t->ticking());
}

TEST_F(TickerTimerTest, SwitchingOffOrAResetClearsTheDotsAndLiftsTheLoadButOpeningDoesNot) {
  auto t = rtimer();
  auto w = hang(*t);
  const Vec2 weightTop = w->body()->position();
  struct Case {
    const char* what;
    std::function<void()> act;
  };
  const Case cases[] = {
      {"the switch", [&] { t->toggleSwitch(); }},
      {"a reset", [&] {
         mech::ResetEvent e(mech::ResetEvent::RESET);
         t->dispatchEvent(e);
       }}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    t->toggleSwitch();
    beat(25);
    ASSERT_GT(t->hookTravel(), 100);
    // The popup's opening reload leaves the run alone.
    mech::ResetEvent opening(mech::ResetEvent::RESET, false, platform::core::Body(mech::ResetEvent::OPENING));
    t->dispatchEvent(opening);
    EXPECT_TRUE(t->on());
    EXPECT_FALSE(t->dots().empty());

    c.act();
    EXPECT_FALSE(t->on());
    EXPECT_EQ(t->switchBtn()->currentFrame(), 0) << "the switch shows off";
    EXPECT_TRUE(t->dots().empty());
    EXPECT_FALSE(t->beating());
    EXPECT_FALSE(t->ticking());
    beat(10);
    EXPECT_TRUE(atTop(*t));
    EXPECT_TRUE(holds(*t)) << "the load comes up with the hook";
    EXPECT_NEAR(w->body()->position().y, weightTop.y, 2);
    EXPECT_TRUE(t->dots().empty());
    expectNothingRunsAway();
  }
}

TEST_F(TickerTimerTest, ADraggedTimerTakesItsHookAndLoadAlong) {
  auto t = rtimer(900, 300);
  auto w = hang(*t);
  tool("drag");
  using platform::display::TouchPhase;
  touch(1, TouchPhase::Began, 840, 330);
  for (int i = 1; i <= 20; ++i) {
    beat();
    touch(1, TouchPhase::Moved, 840 + 15 * i, 330 + 5 * i);
  }
  touch(1, TouchPhase::Ended, 1140, 430);
  beat(60);
  ASSERT_GT(t->body()->position().x, 1000) << "the timer moved";
  const Vec2 hook = t->body()->worldPointToLocal(t->bottom->body()->position());
  EXPECT_NEAR(hook.x, TickerTimer::kHookTop.x, 1);
  EXPECT_NEAR(hook.y, TickerTimer::kHookTop.y, 1);
  EXPECT_TRUE(holds(*t));
  expectNothingRunsAway();
}

TEST_F(TickerTimerTest, RecordRestoresAnOffTimerAndDeleteLeavesNothingBehind) {
  auto t = rtimer();
  t->toggleSwitch();
  beat(3);
  const auto record = t->getData();
  auto back = TickerTimer::create();
  auto shell = physics::EquipmentShell::create();
  shell->setComponent(back);
  shell->addChild(back);
  physics::PhysicsBridge::getEquipmentShellConatiner()->addChild(shell);
  back->setDataBeforeAddToStage(record);
  back->setData(record);
  EXPECT_EQ(back->getData(), record);
  EXPECT_FALSE(back->on());
  EXPECT_TRUE(back->dots().empty());
  EXPECT_TRUE(atTop(*back));

  const auto bodies = world().bodies().size(), joints = world().constraints().size();
  const auto hook = t->bottom->body();
  t->parent()->removeFromParent();
  EXPECT_EQ(world().bodies().size(), bodies - 2) << "the timer and its hook";
  EXPECT_EQ(world().constraints().size(), joints - 1) << "the guide; the held pivot was out";
  EXPECT_EQ(hook->world(), nullptr);
  EXPECT_FALSE(t->beating());
  EXPECT_FALSE(t->ticking());
  beat(5);  // no beat of the removed timer runs
}

}  // namespace
