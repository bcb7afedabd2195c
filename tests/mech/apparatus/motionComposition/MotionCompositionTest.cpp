// The composition tube on the bench: the block's steady rise, the straight
// composed path, the slide and its ghosts, the half turn, pausing, the
// record with the water's density, and the removal.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "mech/support/ApparatusAtlas.h"
#include "mech/apparatus/motionComposition/MotionComposition.h"
#include "platform/display/Juggler.h"
#include "platform/phys/Body.h"
#include "platform/phys/LineJoint.h"
#include "platform/phys/World.h"

using namespace mechtest;
using mech::MotionComposition;
using mech::MotionShadow;
using mech::MotionSlide;

namespace {

// Puts a fresh composition tube on the bench for each fixture test, drives it with button presses,
// and reads the resulting positions, angles and saved record. Time passes only through run(),
// which steps the stage and then the animation clock, so the slide, the block's rise and the half
// turn stay in step at 60 frames a second. The slide's arithmetic is also checked alone, as a
// plain model with no bench. Most waits are a few frames longer than the motion they cover, so a
// check reads a settled state.
class MotionCompositionTest : public ToolFixture {
 protected:
  void SetUp() override {
    ToolFixture::SetUp();
    ASSERT_TRUE(loadApparatusAtlas("MotionComposition"));
    m = MotionComposition::create();
    BenchDouble::put(m, 500, 700);
  }
  // Frames of the stage with the animation clock, as the program runs them.
  void run(int n) {
    // Both clocks must advance together: the turn is a tween on the Juggler, so frame() alone
    // would move the bodies and leave the turn standing.
    for (int i = 0; i < n; ++i) {
      frame();
      platform::display::Juggler::instance().advanceTime(1.0 / 60);
    }
  }
  platform::phys::Body& block() { return *m->block()->body(); }
  platform::phys::Body& tube() { return *m->body(); }
  std::shared_ptr<MotionComposition> m;
};

TEST_F(MotionCompositionTest, TheComposedPathOfTwoSteadyMotionsIsAStraightLine) {
  // The block rises to the top of the axis; half a turn puts it at the bottom.
  run(200);
  // Screen y grows downward, so the top of the axis is the tube's y minus kAxisTop.
  EXPECT_NEAR(block().position().y, tube().position().y - MotionComposition::kAxisTop, 1);
  m->turn();
  // The turn takes 120 frames (2 s); 125 leaves a small margin.
  run(125);
  EXPECT_FALSE(m->turning());
  EXPECT_NEAR(tube().rotation(), std::numbers::pi, 1e-9);
  // At its steady speed the block rises uniformly; the slide carries it 5 px a frame.
  run(60);
  m->move();
  std::vector<platform::phys::Vec2> path;
  std::vector<double> rise;
  while (m->slide().moving()) {
    const double y0 = block().position().y;
    run(1);
    path.push_back(block().position());
    rise.push_back(y0 - block().position().y);
  }
  // This has to stop the test on a wrong count, because front() and back() below are undefined on
  // an empty path.
  ASSERT_EQ(path.size(), 120u) << "a run lasts 120 frames";
  const auto a = path.front(), b = path.back();
  // Positions are taken after each frame, so 120 samples span 119 steps: 119 × 5 = 595 px, not
  // 600.
  EXPECT_NEAR(b.x - a.x, 119 * 5, 1e-6);
  double worst = 0;
  for (const auto& p : path) {
    // Distance from the chord through the first and last points.
    const double d = std::abs((b.x - a.x) * (a.y - p.y) - (a.x - p.x) * (b.y - a.y)) / std::hypot(b.x - a.x, b.y - a.y);
    worst = std::max(worst, d);
  }
  EXPECT_LT(worst, 1) << "the path leaves a straight line by " << worst << " px";
  // Rising lowers y, hence a.y − b.y; dividing by 119 steps gives px a frame, and 60 frames make a
  // second.
  const double speed = (a.y - b.y) / 119 * 60;
  std::printf("rise %.2f px/s, slide 300 px/s, path slope %.4f, widest miss of a straight line %.3f px\n", speed,
              (a.y - b.y) / (b.x - a.x), worst);
  // A block standing still would also trace a straight line, so the rise itself must be shown.
  EXPECT_GT(speed, 100);
}

TEST_F(MotionCompositionTest, ARunSlidesSixHundredAndTakesSixGhostsAndAPressDuringItChangesNothing) {
  const double x0 = tube().position().x;
  m->move();
  run(30);
  m->move();  // ignored
  // 30 frames × 5 px = 150. Had the second press restarted the run, the distance would be back at
  // 0.
  EXPECT_EQ(m->slide().distance(), 150);
  run(100);
  EXPECT_FALSE(m->slide().moving());
  EXPECT_NEAR(tube().position().x, x0 + 600, 1e-6);
  EXPECT_EQ(m->shadow()->drawG().size(), 6u);
  EXPECT_EQ(m->shadow()->slg().size(), 6u);
  // Ghosts lie 100 px apart; the tolerance lets a snapshot fall one 5 px step off its mark.
  for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(m->shadow()->drawG()[i].x, x0 + 100 * i, 5.01) << i;
  // A new run clears the drawn ghosts; its first snapshot shows five of the last run with it.
  m->move();
  EXPECT_EQ(m->shadow()->shownTubes(), 0u);
  run(1);
  EXPECT_EQ(m->shadow()->shownTubes(), 6u);
  // The ghost at x0 has dropped out for the new one, so the oldest shown is now the one at x0 +
  // 100.
  EXPECT_NEAR(m->shadow()->drawG().front().x, x0 + 100, 5.01);
  // The buttons stay beside the tube.
  EXPECT_NEAR(m->moveButton()->x(), tube().position().x - 248, 1e-9);
  EXPECT_NEAR(m->turnButton()->y(), tube().position().y - 420, 1e-9);
}

TEST(MotionSlideTest, RunsAndStopsAtTheRightMargin) {
  // The tube goes 5 px a frame and stops at 1948. From 1700 there are 248 px left: 49 full steps
  // and a cut one make 50 frames, with snapshots at 0, 100 and 200 px. At the edge the run still
  // takes one frame to end, without a snapshot.
  struct Case {
    const char* what;
    double from;
    int frames;      // frames until the run ends
    double end;      // where the tube ends
    int snapshots;
  } cases[] = {{"a whole run", 500, 120, 1100, 6},
               {"from near the edge", 1700, 50, 1948, 3},
               {"at the edge", 1948, 1, 1948, 0}};
  for (const auto& c : cases) {
    MotionSlide s;
    ASSERT_TRUE(s.press());
    EXPECT_FALSE(s.press()) << c.what;
    double x = c.from;
    int frames = 0, snaps = 0;
    // The bound makes a run that never ends fail the frame count instead of hanging the test.
    while (s.moving() && frames < 1000) {
      const auto step = s.step(x);
      x = step.x;
      snaps += step.snapshot;
      ++frames;
    }
    EXPECT_EQ(frames, c.frames) << c.what;
    EXPECT_DOUBLE_EQ(x, c.end) << c.what;
    EXPECT_EQ(snaps, c.snapshots) << c.what;
    EXPECT_EQ(s.distance(), 0) << c.what;
    EXPECT_TRUE(s.press()) << c.what << ": the next press starts a new run";
  }
}

TEST_F(MotionCompositionTest, TheTurnIsHalfARevolutionInTwoSecondsAndWaitsWhilePaused) {
  m->turn();
  ASSERT_TRUE(m->turning());
  auto tween = m->turnTween();
  run(30);
  m->turn();  // ignored
  // The same tween object shows that the ignored press neither restarted nor replaced the turn.
  EXPECT_EQ(m->turnTween(), tween);
  // 30 of 120 frames is a quarter of the half turn, π / 4.
  EXPECT_NEAR(tube().rotation(), std::numbers::pi / 4, 0.03);
  engine().setPlay(false);
  m->move();
  const double r = tube().rotation(), x = tube().position().x;
  run(60);
  EXPECT_DOUBLE_EQ(tube().rotation(), r) << "paused: no turn";
  EXPECT_DOUBLE_EQ(tube().position().x, x) << "paused: no slide";
  engine().setPlay(true);
  // 30 frames before the pause and 95 after make 125, enough for the 120 of the turn without
  // counting the paused 60.
  run(95);
  EXPECT_FALSE(m->turning());
  EXPECT_NEAR(tube().rotation(), std::numbers::pi, 1e-9);
  EXPECT_GT(tube().position().x, x) << "the press made while paused takes effect";
  // The block's axis turned with the tube: its line joint holds it on the tube's axis.
  const auto local = tube().worldPointToLocal(block().position());
  EXPECT_NEAR(local.x, 0, 1);
}

TEST_F(MotionCompositionTest, TheRecordKeepsPlaceTurnAndDensityAndClampsABadDensity) {
  EXPECT_EQ(m->getPropertySetClassName(), "cn.com.mirelo.mech.view.popup::FluidMechanicPopup");
  EXPECT_EQ(m->allowSetingBody(), m->water()->body()) << "the liquid popup edits the water";
  EXPECT_DOUBLE_EQ(m->water()->minDensity(), 0.7);
  EXPECT_DOUBLE_EQ(m->water()->maxDensity(), 13.6);
  m->turn();
  run(125);
  m->water()->setDensity(1.1);
  auto record = m->getData();
  EXPECT_DOUBLE_EQ(record["den"].toNumber(), 1.1);
  // Numbers outside 0.7 to 13.6 go to the nearer limit; a value that is no usable number, or is
  // missing, gives 1.
  struct Case {
    const char* what;
    platform::core::Value den;
    double expected;
  } cases[] = {{"the saved one", 1.1, 1.1},      {"too dense", 100.0, 13.6}, {"too light", -5.0, 0.7},
               {"not a number", std::nan(""), 1}, {"a text", "heavy", 1},    {"absent", {}, 1}};
  for (const auto& c : cases) {
    auto r = record;
    // A null value in the table stands for a record without the key, so the key is erased, not
    // stored as null.
    if (c.den.isNull())
      r.erase("den");
    else
      r["den"] = c.den;
    auto again = MotionComposition::create();
    auto shell = physics::EquipmentShell::create();
    shell->setComponent(again);
    shell->addChild(again);
    physics::PhysicsBridge::getEquipmentShellConatiner()->addChild(shell);
    again->setData(r);
    ASSERT_TRUE(again->body()) << c.what;
    EXPECT_NEAR(again->water()->density(), c.expected, 1e-12) << c.what;
    EXPECT_NEAR(again->body()->position().x, tube().position().x, 1e-6) << c.what;
    EXPECT_NEAR(again->body()->rotation(), std::numbers::pi, 1e-9) << c.what;
    // Only this case can give the record back unchanged; the others save a density that was
    // replaced on loading.
    if (std::string(c.what) == "the saved one") {
      EXPECT_EQ(again->getData(), record) << "saving again gives the same record";
    }
    shell->removeFromParent();
  }
}

TEST_F(MotionCompositionTest, NothingRunsAwayAtTheDensestWaterWhileSlidingAndTurning) {
  for (double den : {13.6, 0.7}) {
    m->water()->setDensity(den);
    m->move();
    m->turn();
    for (int i = 0; i < 300; ++i) {
      run(1);
      // The first turn is over after about 120 frames, so this press is accepted, and the tube is
      // upright again before the position checks and the next density.
      if (i == 150) m->turn();
      for (const auto& b : world().bodies()) {
        const auto p = b->position(), v = b->velocity();
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << den;
        ASSERT_LT(std::hypot(v.x, v.y), 1e5) << den;
      }
    }
    const auto local = tube().worldPointToLocal(block().position());
    EXPECT_NEAR(local.x, 0, 2) << den << ": the block stays in the tube";
    // In the tube's own coordinates the axis runs from −kAxisTop to kAxisLength − kAxisTop; 2 px
    // are allowed at each end.
    EXPECT_GE(local.y, -MotionComposition::kAxisTop - 2) << den;
    EXPECT_LE(local.y, MotionComposition::kAxisLength - MotionComposition::kAxisTop + 2) << den;
  }
}

TEST_F(MotionCompositionTest, RemovingTheShellTakesThePartsTheJointsAndTheTurn) {
  m->turn();
  m->move();
  run(10);
  // Parts, joint, tween and group are held from before the removal, so they can still be asked
  // about their world afterwards.
  auto bodies = {m->body(), m->water()->body(), m->block()->body(), m->hiddenBox()->body()};
  auto joint = m->blockJoint();
  auto tween = m->turnTween();
  auto group = m->group();
  m->parent()->removeFromParent();
  run(2);
  for (const auto& b : bodies) EXPECT_FALSE(b->world());
  EXPECT_FALSE(joint->world());
  // A tween left on the Juggler would go on turning a tube that is no longer on the bench.
  EXPECT_FALSE(platform::display::Juggler::instance().contains(tween.get()));
  EXPECT_FALSE(group->group()) << "the tube's group left the wall group";
  EXPECT_FALSE(m->shadow()->parent());
}

}  // namespace
