// The wave demonstrations: a pass of two pulses on a rope (meeting, adding,
// parting, running off, starting again), the board's play buttons, pausing,
// and the shaken rope's tap cycle.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "mech/tools/ToolFixture.h"
#include "mech/apparatus/shakenRope/L_lineDou.h"
#include "mech/apparatus/wave/Wave3Btn.h"
#include "mech/apparatus/wave/RopePass.h"
#include "platform/display/Juggler.h"

using namespace mechtest;
using mech::L_lineDou;
using mech::RopePass;
using mech::Wave3Btn;

namespace {

// Replays a pass from its start each time, so a frame number here is the count of step() calls on
// a fresh RopePass. Results for two frames share no state and can be compared freely.
RopePass after(int mode, int frames) {
  RopePass p(mode);
  for (int i = 0; i < frames; ++i) p.step();
  return p;
}
// Looks at the two pulse arrays rather than the summed rope, since opposite pulses can cancel to a
// flat line while both are still there. A point counts only when neither array is exactly 0.
bool overlap(const RopePass& p) {
  for (int i = 0; i < RopePass::kPoints; ++i)
    if (p.ary1[i] != 0 && p.ary2[i] != 0) return true;
  return false;
}
// The greatest display y, which is the lowest point on screen. The search starts from 0, the rest
// line, so a rope that only rises gives 0 and not a negative number.
double lowest(const RopePass& p) {
  double v = 0;
  for (int i = 0; i < RopePass::kPoints; ++i) v = std::max(v, p.at(i));
  return v;
}
// The mirror of lowest: it starts from 0 too, so a rope that only dips gives 0.
double highest(const RopePass& p) {
  double v = 0;
  for (int i = 0; i < RopePass::kPoints; ++i) v = std::min(v, p.at(i));
  return v;
}

TEST(RopePassTest, ThePulsesMeetAddAndPartOnTime) {
  struct Case {
    int mode;
    double below, above;  // extremes at frame 300 (display y grows downwards)
  };
  // The pulse heights are 40 and 80, so where they coincide mode 1 gives 40 + 80 = 120 and mode 2
  // gives -120, while mode 0 leaves the rope flat. One peak goes from index 90 to 690 in 600
  // frames and the other comes back the same way, so at frame 300 both are at 390. The overlap,
  // frames 211 to 389, lies evenly about that moment.
  for (const Case& c : std::vector<Case>{{0, 0, 0}, {1, 120, 0}, {2, 0, -120}}) {
    SCOPED_TRACE(c.mode);
    EXPECT_FALSE(overlap(after(c.mode, 210)));
    EXPECT_TRUE(overlap(after(c.mode, 211)));
    const auto top = after(c.mode, 300);
    EXPECT_NEAR(lowest(top), c.below, 1e-9);
    EXPECT_NEAR(highest(top), c.above, 1e-9);
    EXPECT_TRUE(overlap(after(c.mode, 389)));
    EXPECT_FALSE(overlap(after(c.mode, 390)));
  }
}

TEST(RopePassTest, APassRunsOffTheEndsAndTheNextBeginsAtFrame781) {
  const auto ends = after(1, 600);
  EXPECT_NEAR(ends.ary1[600 + 90], 40, 1e-9) << "the left pulse at the far end";
  EXPECT_NEAR(ends.ary2[90], 80, 1e-9);
  const auto gone = after(1, 780);
  EXPECT_EQ(lowest(gone), 0);
  EXPECT_EQ(highest(gone), 0);
  // Step 780 still belongs to the old pass, with the rope flat. Step 781 sets cont back to 0 with
  // the peaks at their starting indices, so one full cycle takes 781 steps.
  const auto next = after(1, 781);
  EXPECT_EQ(next.cont, 0);
  EXPECT_NEAR(next.ary1[90], 40, 1e-9);
  EXPECT_NEAR(next.ary2[690], 80, 1e-9);
  // The second pass repeats the first.
  const auto again = after(1, 781 + 300);
  const auto first = after(1, 300);
  for (int i = 0; i < RopePass::kPoints; i += 13) EXPECT_DOUBLE_EQ(again.at(i), first.at(i));
}

class WaveBoardTest : public ToolFixture {
 protected:
  void SetUp() override {
    ToolFixture::SetUp();
    b = Wave3Btn::create();
    BenchDouble::put(b, 300, 300);
  }
  // Turns a point inside the row's play button into the stage coordinates that tap and drag take.
  // Rows count from 0.
  platform::display::Point button(int row) { return b->rows()[row]->playbtn()->localToGlobal({40, 20}); }
  std::shared_ptr<Wave3Btn> b;
};

TEST_F(WaveBoardTest, APlayButtonRunsItsRopeAndPausesItWhereItStood) {
  const auto p = button(1);
  EXPECT_EQ(b->rows()[1]->playbtn()->label(), "播放");
  tap(p.x, p.y);
  EXPECT_EQ(b->rows()[1]->playbtn()->label(), "暂停");
  frame(150);
  EXPECT_EQ(b->rows()[1]->rope()->pass().cont, 150);
  EXPECT_EQ(b->rows()[0]->rope()->pass().cont, 0) << "the other ropes stand";
  tap(p.x, p.y);
  // These 40 frames must leave no trace: 150 before the pause and 150 after it make 300, the frame
  // where the pulses coincide and the rope reaches 120.
  frame(40);
  EXPECT_EQ(b->rows()[1]->rope()->pass().cont, 150);
  tap(p.x, p.y);
  frame(150);
  const auto& pass = b->rows()[1]->rope()->pass();
  EXPECT_EQ(pass.cont, 300) << "the same pass goes on";
  EXPECT_NEAR(lowest(pass), 120, 1e-9);
  // The simulation's pause freezes it too.
  engine().setPlay(false);
  frame(30);
  EXPECT_EQ(pass.cont, 300);
  engine().setPlay(true);
}

TEST_F(WaveBoardTest, ATouchThatStraysDoesNotToggle) {
  const auto p = button(0);
  // The finger strays 31 px and comes back to where it began, so the release point alone would
  // pass for a tap. The excursion on the way is what cancels it.
  drag({{p.x, p.y}, {p.x, p.y + 31}, {p.x, p.y}});
  EXPECT_FALSE(b->rows()[0]->rope()->running());
  EXPECT_EQ(b->getData()["classType"].asString(), Wave3Btn::kClassName);
  EXPECT_EQ(b->getData().size(), 1u) << "only the base record";
}

TEST_F(WaveBoardTest, LeavingTheBenchStopsEveryRope) {
  tap(button(2).x, button(2).y);
  ASSERT_TRUE(b->rows()[2]->rope()->running());
  b->parent()->removeFromParent();
  for (auto& row : b->rows()) EXPECT_FALSE(row->rope()->running());
  // The button must also drop its listeners, or a removed board would still be registered for
  // touches.
  EXPECT_EQ(mech::EventUtil::registrations(*b->rows()[2]->playbtn()), 0u);
}

class ShakenRopeTest : public ToolFixture {
 protected:
  void SetUp() override {
    ToolFixture::SetUp();
    r = L_lineDou::create();
    BenchDouble::put(r, 300, 600);
  }
  std::shared_ptr<L_lineDou> r;
};

TEST_F(ShakenRopeTest, TapsCycleThroughUpwardDownwardAndRest) {
  EXPECT_TRUE(r->updou()->visible());
  EXPECT_FALSE(r->updou()->isPlaying());
  EXPECT_FALSE(r->downdou()->visible());
  struct Step {
    int flag;
    bool upShown, upPlays, downShown, downPlays;
  };
  // The flag runs 2, 0, 1 and then 2 again; the fourth entry repeats the first to show that the
  // cycle wraps. Rest, flag 1, looks like the opening state: the upward clip shown but not
  // playing.
  const std::vector<Step> cycle = {
      {2, true, true, false, false}, {0, false, false, true, true}, {1, true, false, false, false},
      {2, true, true, false, false}};
  const auto at = r->hit()->localToGlobal({400, 120});
  for (const auto& s : cycle) {
    tap(at.x, at.y);
    EXPECT_EQ(r->flag(), s.flag);
    EXPECT_EQ(r->updou()->visible(), s.upShown);
    EXPECT_EQ(r->updou()->isPlaying(), s.upPlays);
    EXPECT_EQ(r->downdou()->visible(), s.downShown);
    EXPECT_EQ(r->downdou()->isPlaying(), s.downPlays);
    // Coming to rest also rewinds the upward clip, so the next tap starts it from its first frame.
    if (s.flag == 1) EXPECT_EQ(r->updou()->currentFrame(), 1);
  }
}

TEST_F(ShakenRopeTest, TheVisibleClipStandsStillWhilePaused) {
  auto& juggler = platform::display::Juggler::instance();
  r->tap();
  frame();
  EXPECT_TRUE(juggler.contains(r->updou().get()));
  engine().setPlay(false);
  // The clip's place in the juggler is read after a frame has run, both on pausing and on
  // resuming.
  frame();
  EXPECT_FALSE(juggler.contains(r->updou().get()));
  engine().setPlay(true);
  frame();
  EXPECT_TRUE(juggler.contains(r->updou().get()));
  // Leaving the bench is checked with no frame in between, so removal itself must take both clips
  // out of the juggler.
  r->parent()->removeFromParent();
  EXPECT_FALSE(juggler.contains(r->updou().get()));
  EXPECT_FALSE(juggler.contains(r->downdou().get()));
}

}  // namespace
