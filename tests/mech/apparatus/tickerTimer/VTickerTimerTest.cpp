// The vertical ticker timer: a hooked weight falling through it pulls its
// tape past the disc, one dot a world step, none while paused or without a
// load; the run's end; tearing by a pull sideways or after the run; the
// torn tape, which reads the acceleration of free fall; docking a blank
// tape; the running timer's drag lock and the record.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "mech/MechEngine.h"
#include "mech/apparatus/tickerTimer/TickerTimerFixture.h"
#include "mech/apparatus/tickerTimer/VTickerTimer.h"
#include "mech/apparatus/tickerTimer/VpaperTicker.h"
#include "mech/apparatus/hookedWeight/Hockcode.h"
#include "mech/apparatus/tickerTimer/TickerCarbon.h"
#include "mech/apparatus/tickerTimer/VNeiPaper.h"
#include "mech/apparatus/tickerTimer/VpaperHock.h"
#include "platform/phys/World.h"

namespace {

using mech::VTickerTimer;
using mech::VNeiPaper;
using platform::phys::Vec2;

// Drives a vertical timer through the steps of a run: place it, hang a load, switch on, step
// frames until the tape is through, then touch the tape to tear it off. The helpers depend on that
// order: hang() needs the tape's hook in its place, and tearAfterRun() needs a finished run. Torn
// tapes are read back from the bench double's list of added items.
class VTickerTimerTest : public mechtest::TickerTimerFixture {
 protected:
  std::shared_ptr<VTickerTimer> vtimer(double x = 800, double y = 400) {
    auto t = VTickerTimer::create();
    mechtest::BenchDouble::put(t, x, y);
    return t;
  }
  // A 50 g hooked weight hung on the tape's hook.
  std::shared_ptr<mech::Hockcode> hang(VTickerTimer& t) {
    auto w = mech::Hockcode::create();
    mechtest::BenchDouble::put(w, 200, 200);
    const auto bodies = w->allBody();
    // The weight's second body is laid on the tape's hook. All its bodies shift by the same
    // offset, so the weight keeps its shape and its own joints are not strained. The frames that
    // follow give the hook time to take hold.
    const Vec2 d = t.paper()->hock()->body()->position() - bodies[1]->position();
    for (auto& b : bodies) b->setPosition(b->position() + d);
    frame(3);
    return w;
  }
  std::vector<std::shared_ptr<mech::VpaperTicker>> vtapes() const {
    std::vector<std::shared_ptr<mech::VpaperTicker>> out;
    for (auto& item : mechtest::BenchDouble::added)
      if (auto p = std::dynamic_pointer_cast<mech::VpaperTicker>(item)) out.push_back(p);
    return out;
  }
  static Vec2 centre(const VNeiPaper& p) { return p.body()->position(); }
  // Runs the timer until the tape's upper end has passed the disc.
  void run(VTickerTimer& t, int most = 200) {
    // This flips the switch, so the timer must be off on entry. The frame limit stops a tape that
    // never moves from looping forever, which means a return does not prove the run finished;
    // check finish where it matters.
    t.togglePower();
    for (int i = 0; i < most && !t.paper()->finish; ++i) frame();
  }
  static void tearAfterRun(VTickerTimer& t) {
    auto& p = *t.paper();
    // After the run a touch and release without any movement is enough to tear, unlike the
    // sideways pull needed before it.
    p.dragBegan(centre(p));
    p.dragEnded();
  }
};

TEST_F(VTickerTimerTest, NewTapeHangsAboveTheDiscWeldedAndHooked) {
  auto t = vtimer();
  auto& p = *t->paper();
  const Vec2 disc = t->fxz()->body()->position();
  EXPECT_NEAR(disc.x, 800 + 225, 1e-9);
  EXPECT_NEAR(disc.y, 400 - 25, 1e-9);
  EXPECT_NEAR(centre(p).x, disc.x, 1e-9);
  // y grows downward, so the tape's centre starts above the timer's origin: 400 - 231.75 = 168.25,
  // with the disc at 375.
  EXPECT_NEAR(centre(p).y, 400 - 231.75, 1e-9);  // 206.75 above the disc
  EXPECT_NEAR(p.hock()->body()->position().y, centre(p).y + 375, 1e-6);
  EXPECT_TRUE(p.visible());
  EXPECT_TRUE(t->sensorEnabled());
  frame(30);
  EXPECT_NEAR(centre(p).y, 400 - 231.75, 0.01) << "the weld holds the tape";
}

TEST_F(VTickerTimerTest, WithoutALoadSwitchingOnStampsNothingAndTheTapeStays) {
  auto t = vtimer();
  const double y0 = centre(*t->paper()).y;
  t->togglePower();
  frame(20);
  EXPECT_TRUE(t->paper()->dot_vec().empty());
  EXPECT_NEAR(centre(*t->paper()).y, y0, 0.01);
  // The sound follows the switch, not the motion: it ticks here although nothing is stamped.
  EXPECT_TRUE(t->ticking());
}

TEST_F(VTickerTimerTest, ALoadPullsTheTapeOneDotAStepAndNoneWhilePaused) {
  auto t = vtimer();
  hang(*t);
  // Without this check a weight that missed the hook would show up below only as missing dots.
  ASSERT_TRUE(t->paper()->hock()->holds());
  t->togglePower();
  frame(5);
  EXPECT_EQ(t->paper()->dot_vec().size(), 5u);
  EXPECT_GT(centre(*t->paper()).y, 400 - 231.75 + 1) << "falling";
  engine().setPlay(false);
  frame(10);
  EXPECT_EQ(t->paper()->dot_vec().size(), 5u);
  EXPECT_FALSE(t->ticking()) << "silent while paused";
  engine().setPlay(true);
  // Exactly one more dot after one frame: the ten paused frames are not made up for on resuming.
  frame();
  EXPECT_EQ(t->paper()->dot_vec().size(), 6u);
  EXPECT_TRUE(t->ticking());
  // Later stamps lie higher on the tape: smaller x along it.
  const auto& d = t->paper()->dot_vec();
  for (std::size_t i = 1; i < d.size(); ++i) EXPECT_LT(d[i].x, d[i - 1].x);
}

TEST_F(VTickerTimerTest, TheRunEndsAfterTheTapeTravels581Point75AndStampsNoMore) {
  auto t = vtimer();
  hang(*t);
  const double y0 = centre(*t->paper()).y;
  run(*t);
  ASSERT_TRUE(t->paper()->finish);
  // The centre starts 206.75 above the disc and the tape's upper end is 375 above the centre, so
  // that end reaches the disc after 206.75 + 375 = 581.75 of travel.
  EXPECT_GE(centre(*t->paper()).y - y0, 206.75 + 375 - 1e-6);
  EXPECT_EQ(t->paper()->lineJoint(), nullptr) << "guide removed";
  const auto n = t->paper()->dot_vec().size();
  frame(3);
  EXPECT_EQ(t->paper()->dot_vec().size(), n);
}

// The school measurement of g: the torn-off tape of a free fall, air
// friction off, reads 9.8 m/s² by successive differences.
TEST_F(VTickerTimerTest, FreeFallTapeReadsGWithinOnePercent) {
  // With drag the fall would be slower than g and the reading below would miss its tolerance.
  ASSERT_EQ(world().linearDrag(), 0);
  auto t = vtimer(800, 300);
  auto w = hang(*t);
  run(*t);
  const auto stamped = t->paper()->dot_vec().size();
  // More than 20 dots put the last index at 20 or higher. From dot 1 that leaves at least 19 gaps,
  // which is three whole intervals at a step of 5, so successive differences can be formed.
  ASSERT_GT(stamped, 20u);
  tearAfterRun(*t);
  EXPECT_FALSE(t->paper()->visible());
  EXPECT_FALSE(t->paper()->hock()->holds()) << "the load is let go";
  auto tapes = vtapes();
  ASSERT_EQ(tapes.size(), 1u);
  auto tape = tapes[0];
  tape->finishOpening();
  EXPECT_TRUE(tape->opened());
  ASSERT_EQ(tape->dotAry().size(), stamped);
  EXPECT_NEAR(tape->body()->rotation(), 0, 1e-9);
  const int last = int(stamped) - 1;
  for (int step : {1, 5}) {
    SCOPED_TRACE(step);
    // The left marker goes on dot 1, which keeps the gap between the first two dots out of the
    // reading.
    tape->moveMarker(true, tape->dotAry()[1].x);
    tape->moveMarker(false, tape->dotAry()[std::size_t(last)].x);
    std::vector<double> xs;
    for (auto& p : tape->dotAry()) xs.push_back(p.x);
    const auto a = mech::TapeReading::acceleration(xs, tape->left_index, tape->right_index, step);
    ASSERT_TRUE(a);
    EXPECT_NEAR(*a, 9.8, 0.098);
  }
}

TEST_F(VTickerTimerTest, SidewaysPullOfATimerThatIsOffTearsABlankUprightTape) {
  struct Case {
    const char* name;
    Vec2 first, second;
    // The limit is strict: 51 sideways tears and 50 does not. In the last case the finger first
    // goes 31 along the tape, and the later 60 sideways no longer tears, although it is past the
    // limit.
    bool tears;
  } cases[] = {
      {"sideways 51", {51, 0}, {51, 0}, true},
      {"sideways 50", {50, 0}, {50, 0}, false},
      {"along 31 first", {0, 31}, {60, 31}, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts from an empty bench again, so that the tape torn in an earlier case is not counted in
    // this one.
    SetUp();
    auto t = vtimer();
    auto& p = *t->paper();
    // The starting point is kept, because both finger positions are offsets from where the touch
    // began.
    const Vec2 f = centre(p);
    p.dragBegan(f);
    p.fingerAt(f + c.first);
    p.fingerAt(f + c.second);
    EXPECT_EQ(p.lineJointBreak, c.tears);
    p.dragEnded();
    ASSERT_EQ(vtapes().size(), c.tears ? 1u : 0u);
    EXPECT_EQ(p.visible(), !c.tears);
    if (!c.tears) continue;
    auto tape = vtapes()[0];
    // Never switched on, so the tape carries no dots and still counts as unused.
    EXPECT_FALSE(tape->isUsed);
    EXPECT_NEAR(tape->body()->rotation(), std::numbers::pi / 2, 1e-9);
  }
}

TEST_F(VTickerTimerTest, ARunningTimerCannotBeDraggedAndAStoppedOneCan) {
  auto t = vtimer();
  EXPECT_TRUE(t->allowDrag());
  t->togglePower();
  EXPECT_FALSE(t->allowDrag());
  t->togglePower();
  EXPECT_TRUE(t->allowDrag());
  EXPECT_FALSE(t->ticking());
}

TEST_F(VTickerTimerTest, ABlankTapeDocksOnTheDiscAndOpensAtTheNextTear) {
  auto t = vtimer();
  auto& p = *t->paper();
  p.dragBegan(centre(p));
  p.fingerAt(centre(p) + Vec2{60, 0});
  p.dragEnded();
  ASSERT_EQ(vtapes().size(), 1u);
  auto blank = vtapes()[0];
  EXPECT_FALSE(p.visible());
  const Vec2 disc = t->fxz()->body()->position();
  // Puts the blank 100 below the disc. The timer's own tape must then reappear at that height
  // instead of its usual start above the disc, leaving 375 - 100 = 275 of travel for the run.
  blank->body()->setPosition(disc + Vec2{0, 100});
  ASSERT_TRUE(blank->dockOntoTimer());
  EXPECT_EQ(t->vPaper.lock(), blank);
  EXPECT_TRUE(p.visible());
  EXPECT_NEAR(centre(p).y, disc.y + 100, 1e-9);
  // The load is hung only after docking, since hang() aims at where the hook stands now.
  hang(*t);
  run(*t);
  tearAfterRun(*t);
  EXPECT_EQ(vtapes().size(), 1u) << "the docked tape takes the dots";
  EXPECT_TRUE(blank->isUsed);
  // The opening is not finished here, so the dots may be in either list.
  EXPECT_FALSE(blank->dotAry().empty() && blank->smallDots().empty());
  EXPECT_TRUE(t->vPaper.expired());
}

TEST_F(VTickerTimerTest, RecordRestoresTheSwitchAndTheTapesHookWithAFreshTape) {
  auto t = vtimer();
  t->togglePower();
  const auto record = t->getData();
  // As an opened experiment: the shell first, then the record.
  auto back = VTickerTimer::create();
  auto shell = physics::EquipmentShell::create();
  shell->setComponent(back);
  shell->addChild(back);
  physics::PhysicsBridge::getEquipmentShellConatiner()->addChild(shell);
  // The record is applied in two steps, and the shell must already be on the bench before the
  // first.
  back->setDataBeforeAddToStage(record);
  back->setData(record);
  EXPECT_EQ(back->getData(), record);
  EXPECT_EQ(back->body()->shapes().size(), t->body()->shapes().size()) << "its own outline";
  EXPECT_TRUE(back->powerOpen()) << "switched on as it was";
  EXPECT_EQ(back->paper()->hock()->ID, t->paper()->hock()->ID) << "a load hung on it finds it again";
  // Measured from the restored timer's own y, since its place comes from the record. The tape is
  // back at its starting height.
  EXPECT_NEAR(back->paper()->body()->position().y, back->y() - 231.75, 1e-6);
}

}  // namespace
