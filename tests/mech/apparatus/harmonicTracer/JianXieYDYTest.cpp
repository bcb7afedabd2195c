// The simple-harmonic tracer: the sine it leaves on the strip against the
// formula's period, the strip's two speeds, dots leaving the strip, the
// bounded dot list while the strip stands, pausing, and its record.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "mech/tools/ToolFixture.h"
#include "mech/apparatus/harmonicTracer/JianXieYDY.h"
#include "mech/apparatus/harmonicTracer/TracerModel.h"
#include "platform/display/Juggler.h"

using namespace mechtest;
using mech::JianXieYDY;
using mech::TracerModel;

namespace {

// Strip positions (y) where the pen's trace crosses its centre line going up
// in x, interpolated between dots.
std::vector<double> upCrossings(const TracerModel& m) {
  const double mid = TracerModel::kCentre + TracerModel::kPenOffset;
  std::vector<double> out;
  // Oldest first: larger y first; walk from the newest (smallest y) up.
  for (std::size_t i = m.dots.size() - 1; i > 0; --i) {
    const auto& a = m.dots[i];
    const auto& b = m.dots[i - 1];
    if (a.x < mid && b.x >= mid) out.push_back(a.y + (b.y - a.y) * (mid - a.x) / (b.x - a.x));
  }
  return out;
}

TEST(TracerModelTest, TheStripShowsASineOfTheFormulasPeriod) {
  const double periodFrames = 2 * std::numbers::pi / TracerModel::kPhaseStep;
  for (double speed : {TracerModel::SPED1, TracerModel::SPED2}) {
    SCOPED_TRACE(speed);
    TracerModel m;
    m.cut();
    speed == TracerModel::SPED1 ? m.singleSpeed() : m.doubleSpeed();
    for (int i = 0; i < 75; ++i) m.step();
    const auto c = upCrossings(m);
    ASSERT_GE(c.size(), 1u);
    // Dots live (680 − 205) / speed frames: over a full strip, two or more crossings.
    for (int i = 0; i < 400 && upCrossings(m).size() < 2; ++i) m.step();
    const auto c2 = upCrossings(m);
    ASSERT_GE(c2.size(), 2u);
    const double wavelength = c2[1] - c2[0];
    EXPECT_NEAR(wavelength / (periodFrames * speed), 1, 0.01) << wavelength;
    std::printf("tracer strip period at speed %.0f: %.2f units (formula %.2f)\n", speed, wavelength,
                periodFrames * speed);
    double lo = 1e9, hi = -1e9;
    for (auto& d : m.dots) lo = std::min(lo, d.x), hi = std::max(hi, d.x);
    EXPECT_NEAR((hi - lo) / 2, TracerModel::kAmplitude, 0.5);
  }
}

TEST(TracerModelTest, ADotLeavesTheStripAfterItsRun) {
  for (auto [speed, frames] : std::vector<std::pair<double, int>>{{3, 159}, {6, 80}}) {
    TracerModel m;
    m.cut();
    speed == 3 ? m.singleSpeed() : m.doubleSpeed();
    int n = 0, dropped = 0;
    while (dropped == 0 && n < 1000) {
      dropped = m.step().dropped;
      ++n;
    }
    EXPECT_EQ(n, frames) << speed;
  }
}

TEST(TracerModelTest, TheButtonsAndTheScissorsInAnyOrder) {
  TracerModel m;
  m.cut();
  m.step();
  EXPECT_FALSE(m.crankTurns()) << "the strip is stopped: the ball alone starts";
  EXPECT_NE(m.ball.x, TracerModel::kBallX);
  m.singleSpeed();
  EXPECT_TRUE(m.crankTurns());
  for (int i = 0; i < 20; ++i) m.step();
  const auto before = m.dots;
  m.doubleSpeed();
  m.step();
  m.step();
  // Old dots keep their spacing and move 6 a frame; new ones lie 6 apart.
  EXPECT_NEAR(m.dots[5].y - m.dots[6].y, before[5].y - before[6].y, 1e-9);
  EXPECT_NEAR(m.dots[5].y - before[5].y, 12, 1e-9);
  EXPECT_NEAR(m.dots[m.dots.size() - 2].y - m.dots.back().y, 6, 1e-9);
  m.stop();
  EXPECT_FALSE(m.crankTurns());
  m.singleSpeed();
  EXPECT_TRUE(m.crankTurns()) << "the ball is still free";
}

TEST(TracerModelTest, AStandingStripKeepsABoundedDotList) {
  TracerModel m;
  m.cut();
  for (int i = 0; i < 20000; ++i) m.step();
  EXPECT_LT(m.dots.size(), 400u);
  m.singleSpeed();
  for (int i = 0; i < 400; ++i) m.step();
  EXPECT_LE(m.dots.size(), 160u) << "a running strip holds what fits on it";
}

class JianXieYDYTest : public ToolFixture {
 protected:
  void SetUp() override {
    ToolFixture::SetUp();
    t = JianXieYDY::create();
    BenchDouble::put(t, 900, 900);
  }
  std::shared_ptr<JianXieYDY> t;
};

TEST_F(JianXieYDYTest, TheBallMovesUpAndDownAndStandsStillWhilePaused) {
  // Turned upright: the layout's x runs up the screen.
  const auto low = t->ballPicture()->localToGlobal({0, 0});
  t->cut();
  t->singleSpeed();
  frame(16);  // about a quarter period: the ball near the centre, 190 + 90 cos(1.5)
  const auto mid = t->ballPicture()->localToGlobal({0, 0});
  EXPECT_NEAR(mid.x, low.x, 1e-6);
  EXPECT_NEAR(mid.y - low.y, TracerModel::kBallX - (190 + 90 * std::cos(1.5)), 1e-6) << "it went down";
  const auto m = t->model();
  engine().setPlay(false);
  frame(30);
  EXPECT_EQ(t->model().ang, m.ang);
  EXPECT_EQ(t->model().dots.size(), m.dots.size());
  EXPECT_EQ(t->dotLayer()->numChildren(), int(m.dots.size()));
  engine().setPlay(true);
  frame();
  EXPECT_NEAR(t->model().ang, m.ang + 0.1, 1e-12) << "goes on from the same phase";
}

TEST_F(JianXieYDYTest, TheScissorsCutOnATapAndTheCutIsKeptByItsRecord) {
  ASSERT_TRUE(t->scissors());
  const auto at = t->scissors()->localToGlobal({37, 23});
  tap(at.x, at.y);
  EXPECT_TRUE(t->model().ballIsMove);
  EXPECT_FALSE(t->scissors()->visible()) << "scissors, string and tip leave at once";
  frame();
  EXPECT_FALSE(t->scissors()) << "and are disposed of at the next frame";
  t->doubleSpeed();
  auto record = t->getData();
  auto back = JianXieYDY::create();
  back->setData(record);
  EXPECT_EQ(back->getData(), record);
  EXPECT_TRUE(back->model().ballIsMove);
  EXPECT_EQ(back->model().speed, 6);
  EXPECT_FALSE(back->scissors());
}

TEST_F(JianXieYDYTest, AHostileRecordIsClampedAndAnOldOneOpensUncut) {
  struct Case {
    platform::core::Value speed, isMove, cut;
    double wantSpeed;
    bool wantMove, wantCut;
  };
  const double nan = std::nan("");
  const std::vector<Case> cases = {
      {{}, {}, {}, 3, false, false},                   // older file: the defaults
      {nan, true, "yes", 3, true, false},              // bad speed, a string for a Boolean
      {1e9, true, true, 3, true, true},                // an unknown speed is single speed
      {0.0, true, false, 0, false, false},             // stopped strip cannot run
      {6, false, true, 6, false, true},
  };
  for (const auto& c : cases) {
    auto r = t->getData();
    for (auto key : {"speed", "isMove", "ballIsMove"}) r.erase(key);
    if (!c.speed.isUndefined()) r["speed"] = c.speed;
    if (!c.isMove.isUndefined()) r["isMove"] = c.isMove;
    if (!c.cut.isUndefined()) r["ballIsMove"] = c.cut;
    auto back = JianXieYDY::create();
    back->setData(r);
    EXPECT_EQ(back->model().speed, c.wantSpeed);
    EXPECT_EQ(back->model().isMove, c.wantMove);
    EXPECT_EQ(back->model().ballIsMove, c.wantCut);
  }
}

}  // namespace

namespace {

TEST_F(JianXieYDYTest, TheCrankTurnsOnlyWithAFreeBallAndLeavesTheClockWithTheTracer) {
  auto& juggler = platform::display::Juggler::instance();
  t->singleSpeed();
  EXPECT_FALSE(t->crank()->isPlaying()) << "the string still holds the ball";
  t->cut();
  EXPECT_TRUE(t->crank()->isPlaying());
  engine().setPlay(false);
  frame();
  EXPECT_FALSE(juggler.contains(t->crank().get())) << "paused: the crank stands still";
  engine().setPlay(true);
  frame();
  EXPECT_TRUE(juggler.contains(t->crank().get()));
  t->parent()->removeFromParent();
  EXPECT_FALSE(juggler.contains(t->crank().get()));
}

}  // namespace
