// The two pendulums on the bench: touching balls of the typed masses, an
// elastic strike against the closed form of a head-on collision, the
// deflection readouts, both curves recorded (a hidden one too) and bounded,
// the mass fields, nothing running away, a restored apparatus and its
// removal.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "mech/support/PendulumAtlas.h"
#include "mech/tools/ToolFixture.h"
#include "mech/apparatus/twoPendulum/TwoPendulum.h"
#include "platform/phys/Body.h"
#include "platform/phys/DistanceJoint.h"
#include "platform/phys/World.h"

using namespace mechtest;
using mech::TwoPendulum;
using platform::display::TouchPhase;

namespace {

constexpr double kFrameX = 800, kFrameY = 250;

class TwoPendulumTest : public ToolFixture {
 protected:
  void SetUp() override {
    ToolFixture::SetUp();
    ASSERT_TRUE(loadApparatusAtlas("phasePosition"));
    p = TwoPendulum::create();
    BenchDouble::put(p, kFrameX, kFrameY);
    frame(2);
  }
  platform::phys::Body& ball(int i) { return *p->ball(i)->body(); }
  // Pulls ball i by dx with the drag tool, a little per frame; lets go unless told not to.
  void pull(int i, double dx, bool release = true) {
    const auto at = ball(i).position();
    touch(1, TouchPhase::Began, at.x, at.y);
    for (int k = 1; k <= 10; ++k) {
      touch(1, TouchPhase::Moved, at.x + dx * k / 10, at.y);
      frame(3);
    }
    frame(20);
    if (release) touch(1, TouchPhase::Ended, at.x + dx, at.y);
  }
  void setMass(int i, const std::string& text) {
    p->massField(i)->setFocus();
    p->massField(i)->setText(text);
    p->massField(i)->clearFocus();
  }
  std::shared_ptr<TwoPendulum> p;
};

TEST_F(TwoPendulumTest, TheBallsHangTouchingFromOneMount) {
  EXPECT_EQ(p->massField(0)->text(), "50");
  EXPECT_EQ(p->massField(1)->text(), "50");
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(ball(i).mass(), 50, 1e-9);
    EXPECT_DOUBLE_EQ(p->rod(i)->jointMin, 375);
    EXPECT_DOUBLE_EQ(p->rod(i)->jointMax, 375);
    EXPECT_FALSE(p->rod(i)->stiff);
    EXPECT_TRUE(p->rod(i)->ignore());
  }
  EXPECT_TRUE(p->body()->isKinematic());
  EXPECT_FALSE(p->panel()->visible());
  EXPECT_EQ(p->parent()->getChildIndex(p->panel().get()), 0);
  EXPECT_EQ(p->getPropertySetClassName(), "cn.com.mirelo.mech.view.popup::SimpleMechanicPopup");
  frame(120);
  EXPECT_NEAR(ball(0).position().x, kFrameX - 26, 0.05);
  EXPECT_NEAR(ball(1).position().x, kFrameX + 26, 0.05);
  for (int i = 0; i < 2; ++i) EXPECT_NEAR(ball(i).position().y, kFrameY + 420, 0.05);
  EXPECT_NEAR(ball(1).position().x - ball(0).position().x, 52, 0.1) << "the balls touch";
  EXPECT_FALSE(p->running());
  EXPECT_DOUBLE_EQ(p->getData()["massA"].toNumber(), 50);
}

TEST_F(TwoPendulumTest, AStrikeExchangesMomentumAsAnElasticHeadOnCollision) {
  // Head-on and elastic: B leaves with 2 mA / (mA + mB) of A's speed, A keeps
  // (mA − mB) / (mA + mB) of it.
  struct Case {
    const char *a, *b;
  } cases[] = {{"50", "50"}, {"100", "50"}, {"50", "100"}, {"20", "200"}};
  for (const auto& c : cases) {
    setMass(0, c.a);
    setMass(1, c.b);
    frame(30);
    const double mA = std::atof(c.a), mB = std::atof(c.b);
    pull(0, -120);
    ASSERT_TRUE(p->running()) << c.a << "/" << c.b;
    double before = 0;
    int frames = 0;
    while (std::abs(ball(1).velocity().x) < 1 && frames++ < 120) {
      before = ball(0).velocity().x;
      frame();
    }
    ASSERT_LT(frames, 120) << "A reaches B";
    frame(2);
    const double vB = ball(1).velocity().x, vA = ball(0).velocity().x;
    const std::string label = std::string(c.a) + "/" + c.b;
    EXPECT_GT(before, 100) << label;
    EXPECT_NEAR(vB / before, 2 * mA / (mA + mB), 0.03 * 2 * mA / (mA + mB)) << label;
    EXPECT_NEAR(vA / before, (mA - mB) / (mA + mB), 0.03) << label;
    EXPECT_GE(p->ball(1)->impactSounds(), 1) << label;
    p->stop();
    frame(2);
  }
}

TEST_F(TwoPendulumTest, APullShowsThatBallsAngleAndARunShowsBoth) {
  pull(1, 150, false);
  EXPECT_TRUE(p->pulled());
  ASSERT_EQ(p->angleBalls(), std::vector<int>{1});
  const auto tie = p->ball(1)->weldP(), pivot = p->pivot(1);
  const double degrees = std::atan2(tie.x - pivot.x, tie.y - pivot.y) * 180 / std::numbers::pi;
  EXPECT_GT(degrees, 15);
  EXPECT_EQ(p->angleLabel(1)->label()->text(), std::to_string(int(std::lround(degrees))) + "°");
  EXPECT_EQ(p->angleLabel(0)->label()->text(), "");
  touch(1, TouchPhase::Ended, ball(1).position().x, ball(1).position().y);
  EXPECT_TRUE(p->running());
  EXPECT_EQ(p->angleBalls(), (std::vector<int>{0, 1}));
  frame(2);
  EXPECT_EQ(p->angleLabel(0)->label()->text(), "0°");
  p->stop();
  EXPECT_TRUE(p->angleBalls().empty());
  EXPECT_EQ(p->angleLabel(1)->label()->text(), "");
  frame(2);
  EXPECT_NEAR(ball(1).position().x, kFrameX + 26, 1e-6) << "Stop hangs the balls at rest";
  EXPECT_DOUBLE_EQ(ball(1).velocity().x, 0);
}

TEST_F(TwoPendulumTest, BothCurvesRecordAHiddenOneTooAndStayBounded) {
  pull(0, -100);
  auto panel = p->panel();
  frame(20);
  // The Waveform button shows the panel; its tap leaves the swing alone.
  const auto button = p->waveformButton();
  const auto at = button->localToGlobal({button->width() / 2, button->height() / 2});
  touch(2, TouchPhase::Began, at.x, at.y);
  frame(2);
  touch(2, TouchPhase::Ended, at.x, at.y);
  EXPECT_TRUE(panel->visible());
  frame(3);
  EXPECT_GT(std::abs(ball(0).velocity().x), 50) << "A still swings";
  frame(35);
  ASSERT_FALSE(panel->history(0).empty());
  ASSERT_FALSE(panel->history(1).empty());
  EXPECT_GT(panel->history(0).front().y, 30) << "A released to the left is drawn downward";
  panel->row(1)->setIsSelected(false);
  EXPECT_FALSE(panel->inPlot(1));
  const auto before = panel->history(1).size();
  frame(30);
  EXPECT_GT(panel->history(1).size(), before) << "a hidden curve still records";
  panel->row(1)->setIsSelected(true);
  EXPECT_TRUE(panel->inPlot(1));
  // A long run keeps each history to the points in view (2 units a step).
  frame(3000);
  EXPECT_GT(panel->scroll(), 0);
  for (int i = 0; i < 2; ++i) {
    const auto& h = panel->history(i);
    EXPECT_LE(h.size(), 210u);
    EXPECT_LE(h.back().x - h.front().x, 412.01);
  }
  // Stop leaves the curves; the next release starts them again at time 0.
  p->stop();
  EXPECT_FALSE(panel->history(0).empty());
  frame(5);
  pull(0, -100);
  frame(1);
  EXPECT_DOUBLE_EQ(panel->scroll(), 0);
  EXPECT_LT(panel->history(0).front().x, 2.5) << "one step after the release";
}

TEST_F(TwoPendulumTest, AFieldOfNoMassKeepsTheBallsMass) {
  struct Case {
    int ball;
    const char* text;
    double mass;
    const char* shown;
  } cases[] = {{0, "120", 120, "120"}, {0, "0", 120, "120"}, {0, "", 120, "120"},
               {1, "7", 7, "7"},       {1, "0", 7, "7"},     {1, "999", 999, "999"}};
  for (const auto& c : cases) {
    p->massField(c.ball)->setFocus();
    EXPECT_FALSE(p->allowDrag()) << "typing does not move the apparatus";
    p->massField(c.ball)->setText(c.text);
    p->massField(c.ball)->clearFocus();
    EXPECT_TRUE(p->allowDrag());
    EXPECT_NEAR(ball(c.ball).mass(), c.mass, 1e-9) << c.text;
    EXPECT_EQ(p->massField(c.ball)->text(), c.shown);
  }
  // Leaving a field stops a run.
  pull(0, -80);
  ASSERT_TRUE(p->running());
  p->massField(1)->setFocus();
  p->massField(1)->clearFocus();
  EXPECT_FALSE(p->running());
}

TEST_F(TwoPendulumTest, NothingRunsAwayAtTheExtremes) {
  // The heaviest striker on the lightest ball, pulled far up, and the reverse.
  for (auto masses : {std::pair{"999", "1"}, std::pair{"1", "999"}}) {
    setMass(0, masses.first);
    setMass(1, masses.second);
    frame(10);
    pull(0, -380);
    for (int k = 0; k < 900; ++k) {
      frame();
      for (int i = 0; i < 2; ++i) {
        const auto v = ball(i).velocity(), x = ball(i).position();
        ASSERT_TRUE(std::isfinite(x.x) && std::isfinite(x.y)) << masses.first;
        ASSERT_LT(std::hypot(v.x, v.y), 1e5) << masses.first;
        // The rods hold: each ball stays on its circle.
        const auto piv = p->pivot(i);
        ASSERT_NEAR(std::hypot(x.x - piv.x, x.y - piv.y), 404, 3) << masses.first << " ball " << i;
      }
    }
    p->stop();
    frame(2);
  }
}

// The masses the user typed outlive an undo or a reopened file; a record
// without them (an older file) gives "50", a hostile one is clamped.
TEST_F(TwoPendulumTest, ARestoredApparatusKeepsItsMassesAndStartsAtRest) {
  setMass(0, "80");
  pull(0, -100);
  frame(20);
  auto restore = [](const platform::core::Value& record) { return restoreOnBench<TwoPendulum>(record); };
  auto record = p->getData();
  auto again = restore(record);
  ASSERT_TRUE(again->body());
  EXPECT_NEAR(again->body()->position().x, p->body()->position().x, 1e-6);
  EXPECT_EQ(again->massField(0)->text(), "80");
  EXPECT_EQ(again->massField(1)->text(), "50");
  EXPECT_NEAR(again->ball(0)->body()->mass(), 80, 1e-9);
  EXPECT_FALSE(again->running());
  EXPECT_TRUE(again->panel()->history(0).empty());
  EXPECT_EQ(again->getData(), record) << "saved, opened and saved again: equal";

  struct Case {
    platform::core::Value a, b;
    const char *shownA, *shownB;
  } cases[] = {{platform::core::Value(), platform::core::Value(), "50", "50"},
               {platform::core::Value(1e12), platform::core::Value(-4.0), "999", "1"},
               {platform::core::Value(NAN), platform::core::Value("heavy"), "50", "50"}};
  for (const auto& c : cases) {
    auto hostile = record;
    hostile["massA"] = c.a;
    hostile["massB"] = c.b;
    auto r = restore(hostile);
    EXPECT_EQ(r->massField(0)->text(), c.shownA);
    EXPECT_EQ(r->massField(1)->text(), c.shownB);
    EXPECT_GT(r->ball(1)->body()->mass(), 0);
  }
}

TEST_F(TwoPendulumTest, RemovingTheShellTakesBallsRodsAndPanel) {
  pull(0, -100);
  frame(10);
  auto a = p->ball(0)->body(), b = p->ball(1)->body();
  auto rod = p->rod(0);
  p->parent()->removeFromParent();
  frame(2);
  EXPECT_FALSE(a->world());
  EXPECT_FALSE(b->world());
  EXPECT_FALSE(rod->world());
  EXPECT_FALSE(p->panel()->parent());
}

}  // namespace
