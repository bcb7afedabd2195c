// The coupled pendulums: grabbing a ball and letting go, the driver's decay
// to half its release, each driven ball's delay and target amplitude
// against their closed forms, the panel's five traces, Stop, pause, the
// panel that travels with the stand, the base record and removal.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "mech/MechEngine.h"
#include "mech/apparatus/forcedVibration/ForcedVibration.h"
#include "mech/support/VibrationFixture.h"
#include "physics/PhysicsBridge.h"
#include "physics/view/equipment/EquipmentShell.h"

using namespace mechtest;
using mech::ForcedVibration;
using platform::display::TouchPhase;

namespace {

constexpr double kX = 100, kY = 150;
// Indices shared by vectorBall(), offAry(), pAry and lenAry, so one letter names the same ball in
// each of them. B and D have the same length, 442, which makes D the strongest responder when B
// drives.
enum { A, B, C, D, E };

// Fixture that puts one stand at (kX, kY) and works it by touch and by counted frames. A release
// starts a run, so tests that check frame numbers count from the end of pull().
class ForcedVibrationTest : public VibrationFixture {
 protected:
  void SetUp() override {
    loadAtlas("forcedVibration");
    f = ForcedVibration::create();
    BenchDouble::put(f, kX, kY);
  }
  mech::VibrationBall& ball(int i) { return *f->vectorBall()[i]; }
  // Grabs ball i, moves the finger sideways by each of `moves`, lets go.
  void pull(int i, std::initializer_list<double> moves) {
    // The centre is read once and the moves are added to the finger's own position. The ball
    // shifts far less than the finger, so reading its centre again after each move would lose most
    // of the pull.
    auto at = ball(i).centerP();
    touch(1, TouchPhase::Began, at.x, at.y);
    for (double dx : moves) {
      at.x += dx;
      touch(1, TouchPhase::Moved, at.x, at.y);
      frame();
    }
    // Letting go is what starts the run, even when `moves` is empty and the offset is still 0.
    touch(1, TouchPhase::Ended, at.x, at.y);
  }
  // The largest |offset| of ball i over n frames.
  double widest(int i, int n) {
    // Looking for the peak advances the run by n frames, which callers must add to their own frame
    // counts. The offset is sampled once a frame, so a peak between two frames is slightly missed
    // and callers compare with a tolerance.
    double w = 0;
    for (int k = 0; k < n; ++k) {
      frame();
      w = std::max(w, std::abs(f->offAry()[i]));
    }
    return w;
  }

  std::shared_ptr<ForcedVibration> f;
};

}  // namespace

TEST_F(ForcedVibrationTest, ItStandsAtRestWithItsPanelBehindAndAlongside) {
  for (int i = 0; i < 5; ++i) {
    EXPECT_DOUBLE_EQ(ball(i).x(), ForcedVibration::pAry[i].x);
    EXPECT_DOUBLE_EQ(ball(i).y(), ForcedVibration::pAry[i].y + ForcedVibration::lenAry[i]);
  }
  EXPECT_GT(ball(D).width(), ball(B).width()) << "D is the big ball";
  ASSERT_TRUE(f->wave());
  EXPECT_FALSE(f->wave()->visible());
  // Index 0 is the bottom of the parent's display list, so the panel is drawn behind the stand.
  EXPECT_EQ(f->parent()->getChildIndex(f->wave().get()), 0);
  f->setX(300);
  frame();
  // The panel is a sibling, not a child, of the stand, so it has to be moved along by the frame
  // after setX: 300 + 1150 = 1450.
  EXPECT_DOUBLE_EQ(f->wave()->x(), 300 + 1150);
  EXPECT_DOUBLE_EQ(f->wave()->y(), kY + 365);
  f->toggleWaveform();
  EXPECT_TRUE(f->wave()->visible());
  EXPECT_EQ(f->footholdGlobalPoint()->x, 1024);
  EXPECT_EQ(f->dragDropPoint()->x, -519);
  auto record = f->getData();
  EXPECT_EQ(record.keys(), std::vector<std::string>{"classType"}) << "the base record only";
}

TEST_F(ForcedVibrationTest, TheFingerSetsTheOffsetWithinSixHundred) {
  // The moves add up to the finger's total travel: 40 + 40 − 20 = 60 is taken as it is, while ±900
  // is held at ±600.
  struct Case {
    std::initializer_list<double> moves;
    double offset;
  } cases[] = {{{40, 40, -20}, 60}, {{300, 300, 300}, 600}, {{-300, -300, -300}, -600}};
  for (const auto& c : cases) {
    // A run left by the previous case would make the stand ignore the next touch.
    f->stop();
    auto at = ball(B).centerP();
    touch(1, TouchPhase::Began, at.x, at.y);
    EXPECT_TRUE(f->isReady());
    EXPECT_TRUE(f->cannotSystemDrag());
    for (double dx : c.moves) {
      at.x += dx;
      touch(1, TouchPhase::Moved, at.x, at.y);
      frame();
    }
    EXPECT_DOUBLE_EQ(f->offAry()[B], c.offset);
    // The driver shows its pull; the others take their targets from it.
    EXPECT_NEAR(ball(B).x() - ball(B).orignX, c.offset * 0.5 * std::cos(0.45 * M_PI), 1e-9);
    // The ball's size follows the signed offset: 1.03 at 60, 1.3 at 600 and 0.7 at −600.
    EXPECT_NEAR(ball(B).scaleX(), 1 + 0.3 * c.offset / 600, 1e-12);
    // D is as long as the driver, so its target is half the offset with the opposite sign, as a
    // pull of 300 gives −150.
    EXPECT_DOUBLE_EQ(ball(D).maxOff, ForcedVibration::targetOffset(442, 442, c.offset));
    touch(1, TouchPhase::Ended, at.x, at.y);
    EXPECT_TRUE(f->isStart());
    EXPECT_FALSE(f->cannotSystemDrag());
    EXPECT_DOUBLE_EQ(f->trueMaxlen(), c.offset);
    EXPECT_DOUBLE_EQ(f->heng(), c.offset / 2);
  }
  // During a run a touch on a ball is ignored.
  const auto at = ball(A).centerP();
  // The last case's run is still going, so this touch on A neither readies a grab nor takes the
  // driver's role from B.
  touch(1, TouchPhase::Began, at.x, at.y);
  EXPECT_FALSE(f->isReady());
  EXPECT_EQ(f->baiIndex(), B);
}

TEST_F(ForcedVibrationTest, TheDriverDecaysToHalfItsReleaseAndKeepsIt) {
  pull(B, {100, 100, 100});
  ASSERT_DOUBLE_EQ(f->trueMaxlen(), 300);
  // The driver loses 0.1 a frame, so 100 frames take 300 down to 290 and the next 1400 bring it to
  // 150.
  frame(100);
  EXPECT_NEAR(f->trueMaxlen(), 290, 1e-9);
  frame(1400);
  // Adding up steps of 0.1 is inexact, so the decay may end one step past the half. The band is
  // therefore one step wide, from 149.9 to 150.
  EXPECT_LE(std::abs(f->trueMaxlen()), 150);
  EXPECT_GT(std::abs(f->trueMaxlen()), 149.9);
  const double kept = f->trueMaxlen();
  EXPECT_NEAR(widest(B, 300), std::abs(kept), 0.5);
  EXPECT_DOUBLE_EQ(f->trueMaxlen(), kept);
}

TEST_F(ForcedVibrationTest, EachDrivenBallStartsAfterItsDelayAndReachesItsClosedFormAmplitude) {
  // Driven by B pulled to 300 (kept at 150 after its decay): a ball of
  // length L reaches 0.5 × 300 / (1 + |L − 442| / 442)^5, at least 10,
  // after waiting (|L − 442| + 5) / 0.2 frames.
  pull(B, {100, 100, 100});
  struct Case {
    int ball;
    int wait;
  } cases[] = {{D, 25}, {E, 335}, {C, 690}, {A, 960}};
  for (const auto& c : cases) {
    const double r = std::abs(ForcedVibration::lenAry[c.ball] - 442.0) / 442;
    EXPECT_NEAR(ball(c.ball).lenCha, std::abs(ForcedVibration::lenAry[c.ball] - 442) + 5, 1e-12);
    // The target has the opposite sign to the release. E differs by 62 from 442, so r is about
    // 0.14 and it reaches 150 / 1.14^5, about 78; A differs by 187 and reaches about 26. The floor
    // of 10 does not come into play here.
    EXPECT_NEAR(-ball(c.ball).maxOff, std::max(10.0, 150 / std::pow(1 + r, 5)), 1e-9) << c.ball;
  }
  frame(24);
  EXPECT_DOUBLE_EQ(ball(D).offX, 0) << "D still waits after 24 frames";
  frame(1);
  EXPECT_NEAR(ball(D).offX, -0.14, 1e-12) << "and starts on the 25th";
  // Long enough for A, which waits 960 frames, to start and grow to its full amplitude.
  frame(2000);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ball);
    EXPECT_NEAR(ball(c.ball).offX, ball(c.ball).maxOff, 1e-9);
    EXPECT_NEAR(widest(c.ball, 300), std::abs(ball(c.ball).maxOff), 0.02 * std::abs(ball(c.ball).maxOff));
  }
  EXPECT_NEAR(std::abs(ball(D).maxOff), 150, 1e-9) << "equal length: half the release offset";
  EXPECT_DOUBLE_EQ(ball(D).speed, 1) << "the phase factor has reached the driver's";
}

TEST_F(ForcedVibrationTest, ATapStartsARunInWhichTheOthersSwingTen) {
  // No moves, so A is released at offset 0 and the targets of the others fall to the minimum of
  // 10.
  pull(A, {});
  ASSERT_TRUE(f->isStart());
  EXPECT_DOUBLE_EQ(f->trueMaxlen(), 0);
  frame(1000);  // B waits (187 + 5) / 0.2 = 960 frames
  EXPECT_DOUBLE_EQ(f->offAry()[A], 0);
  EXPECT_DOUBLE_EQ(ball(A).x(), ball(A).orignX);
  EXPECT_NEAR(widest(B, 300), 10, 0.3);
  EXPECT_DOUBLE_EQ(ball(C).maxOff, -10);
  // A and C lie on either side of 442, so their differences add: 187 + 133 + 5 = 325. At 0.2 a
  // frame that is 1625 frames.
  EXPECT_DOUBLE_EQ(ball(C).lenCha, 325);
  EXPECT_DOUBLE_EQ(ball(C).offX, 0) << "C waits until its counter reaches 325";
  // 1300 frames have passed, 1000 above and 300 inside widest(). This goes one frame beyond the
  // 1625 that C waits.
  frame(1625 - 1300 + 1);
  EXPECT_LT(ball(C).offX, 0);
}

TEST_F(ForcedVibrationTest, ThePhaseFactorReachesOneOnTheFortyNinthFrameAndStaysAfterStop) {
  pull(B, {100});
  // D first moves on frame 25, so frame 72 is its 48th and the next one its 49th.
  frame(25 + 47);
  EXPECT_LT(ball(D).speed, 1);
  frame(1);
  EXPECT_DOUBLE_EQ(ball(D).speed, 1);
  f->stop();
  EXPECT_DOUBLE_EQ(ball(D).speed, 1) << "stopping keeps it";
  for (int i = 0; i < 5; ++i) {
    EXPECT_DOUBLE_EQ(ball(i).x(), ball(i).orignX);
    EXPECT_DOUBLE_EQ(ball(i).y(), ball(i).orignY);
    // Stop clears the offsets, the counters and the angle, but leaves the phase factor checked
    // above.
    EXPECT_DOUBLE_EQ(ball(i).poNum, 0);
    EXPECT_DOUBLE_EQ(f->offAry()[i], 0);
  }
  EXPECT_FALSE(f->isStart());
  EXPECT_DOUBLE_EQ(f->ang(), 0);
}

TEST_F(ForcedVibrationTest, ThePanelPlotsFiveTracesAndStopKeepsThemUntilTheNextRelease) {
  pull(B, {150, 150});
  frame(60);
  const auto& panel = *f->wave();
  EXPECT_EQ(panel.firstLine(), B);
  // A waiting ball plots a flat line at 0, a sample every 3 units (150 ms).
  ASSERT_GE(panel.history(A).size(), 5u);
  for (auto& p : panel.history(A)) EXPECT_DOUBLE_EQ(p.y, 0);
  // A frame is 20 ms, or 0.4 units, so the first frame at least 3 units on is the eighth, at 3.2.
  // The tolerance allows one frame either way.
  EXPECT_NEAR(panel.history(A)[1].x - panel.history(A)[0].x, 3.2, 0.41);
  EXPECT_LT(panel.redraws(A), 60 / 2) << "a sample within 3 units is not drawn";
  // The driver's trace is its sideways shift × 3.2.
  EXPECT_NEAR(panel.history(B).back().y, (ball(B).x() - ball(B).orignX) * 3.2, 3.2 * 3);
  f->stop();
  frame(30);
  const auto kept = panel.history(B).size();
  EXPECT_GT(kept, 3u);
  EXPECT_EQ(panel.history(B).size(), kept) << "no samples after Stop";
  pull(D, {80});
  EXPECT_TRUE(panel.history(B).empty()) << "the next release clears the traces";
  // D drives now, yet the scrolling line is still the one set by the first release.
  EXPECT_EQ(panel.firstLine(), B) << "the line that governs scrolling stays";
}

TEST_F(ForcedVibrationTest, AClearedRowHidesItsLineWhichKeepsBeingDrawn) {
  pull(B, {150, 150});
  auto& panel = *f->wave();
  panel.row(B)->setIsSelected(false);
  EXPECT_FALSE(panel.shown(B));
  frame(120);
  const auto drawn = panel.history(B).size();
  // One sample every 8 frames gives about 15 in 120 frames, all taken while the line was hidden.
  EXPECT_GT(drawn, 10u);
  panel.row(B)->setIsSelected(true);
  EXPECT_TRUE(panel.shown(B));
  EXPECT_EQ(panel.history(B).size(), drawn);
}

TEST_F(ForcedVibrationTest, TheTracesScrollTogetherAfterTwentySeconds) {
  pull(B, {150, 150});
  frame(60 * 22);  // 20.5 s of the clock at 20 ms a frame
  const auto& panel = *f->wave();
  EXPECT_LT(panel.line(B)->x(), 0);
  for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(panel.line(i)->x(), panel.line(B)->x()) << i;
  // The oldest sample kept sits at the left edge, so samples that scroll out are dropped from the
  // history.
  EXPECT_NEAR(panel.line(B)->x(), -panel.history(B).front().x, 1e-9);
  EXPECT_DOUBLE_EQ(panel.window().oldX(), panel.line(B)->x());
  // The window's 410 units, plus one sampling gap of 3 and a margin of 1.
  EXPECT_LE(panel.history(B).back().x - panel.history(B).front().x, 410 + 3 + 1);
}

TEST_F(ForcedVibrationTest, PausedARunStandsButAGrabStillWorks) {
  pull(B, {100, 100});
  frame(30);
  mech::MechEngine::getInstance().setPlay(false);
  const double ang = f->ang();
  const auto samples = f->wave()->history(B).size();
  frame(60);
  EXPECT_DOUBLE_EQ(f->ang(), ang);
  EXPECT_EQ(f->wave()->history(B).size(), samples);
  // The paused run must be stopped first, or the grab on E would be ignored.
  f->stop();
  auto at = ball(E).centerP();
  touch(1, TouchPhase::Began, at.x, at.y);
  touch(1, TouchPhase::Moved, at.x + 90, at.y);
  frame();
  EXPECT_DOUBLE_EQ(f->offAry()[E], 90);
  EXPECT_GT(ball(E).x(), ball(E).orignX);
  touch(1, TouchPhase::Ended, at.x + 90, at.y);
  const int before = f->time();
  frame(30);
  EXPECT_EQ(f->time(), before) << "the time base waits for the first running frame";
  mech::MechEngine::getInstance().setPlay(true);
  frame();
  EXPECT_GT(f->time(), before);
}

TEST_F(ForcedVibrationTest, ARestoredStandStartsAtRestAndRemovalStopsItsFrameHandler) {
  pull(B, {100});
  frame(10);
  auto again = ForcedVibration::create();
  again->setData(f->getData());
  BenchDouble::put(again, kX, kY);
  EXPECT_FALSE(again->isStart());
  // Held here so that the panel can still be examined after the shell is gone.
  auto wave = f->wave();
  f->parent()->removeFromParent();
  EXPECT_FALSE(f->hasEventListener(platform::display::Event::ENTER_FRAME));
  EXPECT_FALSE(wave->parent());
  const double ang = f->ang();
  frame(10);
  EXPECT_DOUBLE_EQ(f->ang(), ang);
}
