// The centripetal-force demonstrator: the selector buttons' set-ups against
// F = m ω² r, the played library (start, set-ups, sleeves, pause) and its
// removal.

#include <gtest/gtest.h>

#include <cmath>

#include "mech/tools/ToolFixture.h"
#include "mech/apparatus/centripetalForce/CentripetalForce.h"
#include "mech/apparatus/centripetalForce/CentripetalSetup.h"
#include "physics/model/Locale.h"
#include "platform/display/Juggler.h"
#include "mech/support/AnimationClock.h"

using namespace mechtest;
using mech::CentripetalForce;
using mech::CentripetalSetup;

namespace {

// Each case begins with a fresh set-up, so the result depends on that case's taps alone. For taps
// {0, 2}, the first sets frames {1, 0, 0}; the second clears that and sets {0, 0, 1}. The right
// side then reads 2² = 4, from the doubled speed, and not 2 · 4 = 8, which a mass still doubled
// would give.
TEST(CentripetalSetupTest, EachSetUpReadsTheForceRatioOfItsMassesRadiiAndSpeeds) {
  struct Case {
    std::vector<int> taps;
    std::array<int, 3> frames;
    int genFrame;
    double left, right;
  };
  // The drawing does not follow the button frames alone: switching button 1 off keeps drawing 1,
  // while switching button 2 off brings back drawing 0.
  const std::vector<Case> cases = {
      {{}, {0, 0, 0}, 0, 1, 1},
      {{0}, {1, 0, 0}, 0, 1, 2},          // twice the mass on the right
      {{1}, {0, 1, 0}, 1, 2, 1},          // twice the radius on the left
      {{1, 1}, {0, 0, 0}, 1, 1, 1},       // the same button again: equal, drawing kept
      {{2}, {0, 0, 1}, 2, 1, 4},          // twice the speed on the right
      {{2, 2}, {0, 0, 0}, 0, 1, 1},
      {{0, 2}, {0, 0, 1}, 2, 1, 4},       // another button resets the first
      {{1, 0, 0}, {0, 0, 0}, 0, 1, 1},
  };
  for (const auto& c : cases) {
    CentripetalSetup s;
    for (int i : c.taps) s.tap(i);
    SCOPED_TRACE(testing::Message() << "taps " << c.taps.size());
    EXPECT_EQ(s.frames, c.frames);
    const auto r = s.reading();
    EXPECT_EQ(r.genFrame, c.genFrame);
    EXPECT_EQ(r.left, c.left);
    EXPECT_EQ(r.right, c.right);
    // Closed form: F = m ω² r on each arm, in units of the equal set-up.
    const auto sides = s.sides();
    EXPECT_DOUBLE_EQ(r.left, sides[0].force());
    EXPECT_DOUBLE_EQ(r.right, sides[1].force());
  }
  // The heights used in these tests fit 89 + 12 times the force: 1 gives 101, 2 gives 113 and 4
  // gives 137. The sleeve checks further down rely on the same numbers.
  EXPECT_EQ(CentripetalSetup::sleeveY(4), 137);
  EXPECT_EQ(CentripetalSetup::sleeveY(1), 101);
}

class CentripetalForceTest : public ToolFixture {
 protected:
  void SetUp() override {
    ToolFixture::SetUp();
    c = CentripetalForce::create();
    BenchDouble::put(c, 100, 100);
    AnimationClock::run(*stage, 2);
  }
  std::string label() { return c->startButton()->label(); }
  // Labels are compared through the locale table, so the tests do not depend on the wording of the
  // loaded language.
  std::string text(const char* key) { return physics::Locale::getInstance().getProperty(key); }
  std::shared_ptr<CentripetalForce> c;
};

// The start is refused while the engine is paused, and the label has to stay on the start text
// too, so that it agrees with isPlay().
TEST_F(CentripetalForceTest, StartsStoppedWithEqualSetUpAndIgnoresStartWhilePaused) {
  ASSERT_TRUE(c->loaded());
  EXPECT_GE(c->width(), 830) << "its clear area gives it its size";
  EXPECT_EQ(c->lz()->currentFrame(), CentripetalForce::kRestFrame);
  EXPECT_EQ(c->rz()->currentFrame(), CentripetalForce::kRestFrame);
  EXPECT_EQ(c->button(0)->currentFrame(), 0);
  EXPECT_EQ(c->gen()->currentFrame(), 0);
  EXPECT_EQ(c->leftSleeve()->y(), CentripetalSetup::kRestY);
  EXPECT_EQ(label(), text("centripetal_start"));
  engine().setPlay(false);
  c->startStop();
  EXPECT_FALSE(c->isPlay());
  EXPECT_EQ(label(), text("centripetal_start"));
}

// Selecting a button twice returns the forces to equal but leaves the drawing on frame 1, so the
// button frame and the drawing frame must be checked separately.
TEST_F(CentripetalForceTest, TheSelectorsSetTheDrawingAndTheButtonsFrames) {
  c->select(1);
  EXPECT_EQ(c->button(1)->currentFrame(), 1);
  EXPECT_EQ(c->button(0)->currentFrame(), 0);
  EXPECT_EQ(c->gen()->currentFrame(), 1);
  EXPECT_EQ(c->setup().reading().left, 2);
  c->select(1);
  EXPECT_EQ(c->button(1)->currentFrame(), 0);
  EXPECT_EQ(c->gen()->currentFrame(), 1);
  EXPECT_EQ(c->setup().reading().left, 1);
  // A tap on the hit area selects the same way; a drag does not.
  const auto at = c->hitArea(2)->localToGlobal({100, 25});
  // The drag begins on the very point that is tapped afterwards, so only the movement tells the
  // two gestures apart. The point is not computed again after the drag, so it must still lie on
  // the hit area then.
  drag({{at.x, at.y}, {at.x + 80, at.y}});
  EXPECT_EQ(c->button(2)->currentFrame(), 0);
  tap(at.x, at.y);
  EXPECT_EQ(c->button(2)->currentFrame(), 1);
  EXPECT_EQ(c->gen()->currentFrame(), 2);
}

// The steps build on each other: each sleeve height expected here follows from the selections made
// before it, so inserting or moving a select() changes the later numbers.
TEST_F(CentripetalForceTest, SpinningSinksTheSleevesFreezesOnPauseAndStopsBackToRest) {
  c->select(2);
  c->startStop();
  EXPECT_TRUE(c->isPlay());
  EXPECT_EQ(label(), text("centripetal_stop"));
  // Forty frames at 60 a second are about 0.67 s. With set-up 2 the right force is 4 and the left
  // 1, hence 137 and 101.
  AnimationClock::run(*stage, 40);  // past the 0.5 s tweens
  EXPECT_NEAR(c->rightSleeve()->y(), 137, 1e-9);
  EXPECT_NEAR(c->leftSleeve()->y(), 101, 1e-9);
  EXPECT_NE(c->lz()->currentFrame(), CentripetalForce::kRestFrame) << "the arms turn";

  engine().setPlay(false);
  // One frame passes after the pause before the reference frames are read, so that the comparison
  // starts from a picture already frozen.
  AnimationClock::run(*stage, 1);
  const int arm = c->lz()->currentFrame(), crank = c->crank()->currentFrame();
  AnimationClock::run(*stage, 30);
  EXPECT_EQ(c->lz()->currentFrame(), arm);
  EXPECT_EQ(c->crank()->currentFrame(), crank);
  // A set-up changed while paused leaves the sleeves where they stand.
  c->select(2);
  // The second select(2) makes the forces equal, which would put the right sleeve at 101. It has
  // to stay at 137 even after longer than a tween lasts, because the new height is applied only
  // when play resumes.
  AnimationClock::run(*stage, 40);
  EXPECT_NEAR(c->rightSleeve()->y(), 137, 1e-9);
  EXPECT_EQ(label(), text("centripetal_stop"));
  engine().setPlay(true);
  AnimationClock::run(*stage, 3);
  EXPECT_NE(c->lz()->currentFrame(), arm) << "goes on from the frozen frame";
  AnimationClock::run(*stage, 40);
  EXPECT_NEAR(c->rightSleeve()->y(), 101, 1e-9) << "the equal set-up (one unit), reached at the resumption";

  // Selected while running, the doubled mass moves the sleeve without a restart: a force of 2
  // gives 89 + 24 = 113.
  c->select(0);
  AnimationClock::run(*stage, 40);
  EXPECT_NEAR(c->rightSleeve()->y(), 113, 1e-9);
  c->startStop();
  EXPECT_FALSE(c->isPlay());
  // Fifteen frames are 0.25 s, half of the tween from 113 down to 89. A height still above 89
  // shows that the sleeve glides back and does not jump.
  AnimationClock::run(*stage, 15);
  EXPECT_GT(c->rightSleeve()->y(), 89) << "half way";
  AnimationClock::run(*stage, 25);
  EXPECT_NEAR(c->rightSleeve()->y(), 89, 1e-9);
  EXPECT_NEAR(c->leftSleeve()->y(), 89, 1e-9);
}

TEST_F(CentripetalForceTest, RemovalLeavesNothingOnTheClock) {
  c->startStop();
  // Five frames are far less than the 0.5 s of a sleeve tween, so removal happens while the tweens
  // are still under way. After a longer run the tween check below would pass without proving
  // anything.
  AnimationClock::run(*stage, 5);
  auto& juggler = platform::display::Juggler::instance();
  ASSERT_TRUE(juggler.contains(c->lz().get()));
  c->parent()->removeFromParent();
  EXPECT_FALSE(juggler.contains(c->lz().get()));
  EXPECT_FALSE(juggler.contains(c->crank().get()));
  EXPECT_FALSE(juggler.containsTweens(c->rightSleeve().get()));
  EXPECT_EQ(mech::EventUtil::registrations(*c->hitArea(0)), 0u);
  EXPECT_FALSE(c->hasEventListener(platform::display::Event::ENTER_FRAME));
}

TEST_F(CentripetalForceTest, TheRecordKeepsTheChosenSetUpAndRefusesOthers) {
  c->select(2);
  auto record = c->getData();
  auto back = CentripetalForce::create();
  back->setData(record);
  EXPECT_EQ(back->getData(), record);
  EXPECT_EQ(back->gen()->currentFrame(), 2);
  EXPECT_EQ(back->button(2)->currentFrame(), 1);
  EXPECT_EQ(back->setup().reading().right, 4);
  // Each pair spoils the record in one way or more: an index outside 0 to 2, a flag other than 0
  // or 1, text, not-a-number or a fraction. In {1, 2} the index alone would be valid, yet the
  // whole choice is refused and the equal set-up stays.
  for (auto [setup, changed] : std::vector<std::pair<platform::core::Value, platform::core::Value>>{
           {3, 1}, {-1, 0}, {1, 2}, {"x", 1}, {std::nan(""), 0}, {1.5, 1}}) {
    auto r = CentripetalForce::create()->getData();
    r["setup"] = setup;
    r["changed"] = changed;
    auto hostile = CentripetalForce::create();
    hostile->setData(r);
    EXPECT_EQ(hostile->setup().current, 0);
    EXPECT_EQ(hostile->setup().frames, (std::array<int, 3>{0, 0, 0}));
  }
}

}  // namespace
