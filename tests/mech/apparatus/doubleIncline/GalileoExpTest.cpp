// The ideal double incline: the speed off the left incline, the ball
// climbing back to the start line on any right slope, the handles' limits
// and their shared run length, ticks by the experiment clock, pausing, the
// record and removal.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "mech/tools/ToolFixture.h"
#include "mech/apparatus/doubleIncline/GalileoExp.h"
#include "mech/apparatus/doubleIncline/InclineModel.h"

using namespace mechtest;
using mech::GalileoExp;
using mech::InclineModel;
using platform::display::Point;

namespace {

constexpr double kDeg = std::numbers::pi / 180;

// The highest the ball gets on the right incline (0 = the start line) and
// the lowest back on the left, over a few round trips.
struct Reach {
  double right = 1e9, left = 1e9;
  bool finite = true;
};
Reach reach(InclineModel m, int ticks = 20000) {
  Reach r;
  for (int i = 0; i < ticks; ++i) {
    m.tick();
    r.finite = r.finite && std::isfinite(m.ballX) && std::isfinite(m.ballY) && std::abs(m.vx) < 100;
    if (m.ballX >= m.foot()) r.right = std::min(r.right, m.depthUnderBall());
    if (m.ballX < m.runL) r.left = std::min(r.left, m.depthUnderBall());
  }
  return r;
}

TEST(InclineModelTest, TheStartingShapeAndTheSpeedOffTheLeftIncline) {
  InclineModel m;
  EXPECT_NEAR(m.runL, 173.20508075688775, 1e-9);
  EXPECT_NEAR(m.R, 30 * kDeg, 1e-12);
  EXPECT_NEAR(m.vL, 4.1618, 5e-5);
  // The apparatus counts v² = 2 g sin θ · s over the horizontal run s, not
  // the slope's length, so its level speed is 7% under √(2 g h) = 4.472.
  EXPECT_NEAR(m.vL, std::sqrt(2 * InclineModel::kG * std::sin(30 * kDeg) * m.runL), 1e-12);
  EXPECT_NEAR(m.vR, m.vL, 1e-12);
  EXPECT_EQ(m.ballX, 0);
  EXPECT_EQ(m.ballY, -23);
}

TEST(InclineModelTest, TheBallRisesToTheStartLineWhateverTheRightSlope) {
  struct Case {
    double hx, hy, W;  // top handle (asked), stretch
  };
  // Shallowest and steepest slopes, the bottom handle at both ends.
  const std::vector<Case> cases = {{400, -11.55, 380},  {1e4, 0, 380},    {400, -1e4, 380},   {700, -80, 380},
                                   {1e4, 0, 1000},      {400, -1e4, 1000}, {650, -50, 700}};
  for (const auto& c : cases) {
    InclineModel m;
    m.moveBottom(c.W - 380 + m.hx);
    m.moveTop(c.hx - 380 + m.W, c.hy);
    SCOPED_TRACE(testing::Message() << "R " << m.R / kDeg << "° W " << m.W);
    const auto r = reach(m);
    EXPECT_TRUE(r.finite);
    EXPECT_NEAR(r.right, 0, 1) << "within 1% of the 100 px rise";
    EXPECT_GE(r.right, -1e-9) << "and no higher";
    EXPECT_NEAR(r.left, 0, 0.01) << "back at the start";
    EXPECT_GE(r.left, 0);
  }
}

TEST(InclineModelTest, TheHandlesStayInTheirLimits) {
  InclineModel m;
  // The bottom handle at once, without travel: the same run for both
  // handles leaves the stretch and the slope as they were.
  m.moveBottom(m.hx);
  EXPECT_NEAR(m.W, 380, 1e-9);
  EXPECT_NEAR(m.R, 30 * kDeg, 1e-12);
  m.moveBottom(-1e6);
  EXPECT_NEAR(m.W, InclineModel::kMinW, 1e-9);
  m.moveBottom(1e6);
  EXPECT_NEAR(m.W, InclineModel::kMaxW, 1e-9);
  EXPECT_NEAR(m.R, 30 * kDeg, 1e-12) << "moving sideways keeps the slope";
  EXPECT_NEAR(m.boxLeft, m.W + 20, 1e-9);
  struct Case {
    double x, y, wantX, wantY;
  };
  const double b = -20 * std::tan(m.R);
  for (const auto& c : std::vector<Case>{{0, 0, m.W + 20, b},
                                         {1e5, 50, m.W + 420, b},
                                         {1e5, -1e5, m.W + 420, b - 150},
                                         {m.W + 100, b - 60, m.W + 100, b - 60}}) {
    m.moveTop(c.x, c.y);
    EXPECT_NEAR(m.hx, c.wantX, 1e-9);
    EXPECT_NEAR(m.hy, c.wantY, 1e-9);
    EXPECT_LE(m.hy, 0) << "never below the start line";
  }
}

class GalileoExpTest : public ToolFixture {
 protected:
  void SetUp() override {
    ToolFixture::SetUp();
    g = GalileoExp::create();
    BenchDouble::put(g, 300, 500);
  }
  Point global(const std::shared_ptr<platform::display::DisplayObject>& o) { return o->localToGlobal({0, 0}); }
  std::shared_ptr<GalileoExp> g;
};

TEST_F(GalileoExpTest, TheBallTicksByTheExperimentClockAndFreezesOnPause) {
  const double t0 = engine().getTimer();
  frame(30);
  const double ms = engine().getTimer() - t0;
  InclineModel want;
  for (int i = 0; i < int(ms / GalileoExp::kTickMs); ++i) want.tick();
  EXPECT_NEAR(g->model().ballX, want.ballX, 1e-9) << ms << " ms";
  EXPECT_DOUBLE_EQ(g->ball()->x(), g->model().ballX);

  engine().setPlay(false);
  const double x = g->ball()->x(), v = g->model().vx;
  frame(20);
  EXPECT_EQ(g->ball()->x(), x);
  engine().setPlay(true);
  frame(1);
  EXPECT_GT(g->model().vx, v) << "goes on speeding down from where it stood";
}

TEST_F(GalileoExpTest, DraggingTheHandlesReshapesTheTrackAndResetsTheBall) {
  frame(20);
  EXPECT_TRUE(g->hintShown());
  const Point top = global(g->topHandle());
  drag({{top.x, top.y}, {top.x + 100, top.y - 60}, {top.x + 200, top.y - 120}});
  EXPECT_FALSE(g->hintShown());
  EXPECT_NEAR(g->model().hx, 380 + 20 + 200, 1e-6);
  EXPECT_GT(g->model().R, 30 * kDeg);
  EXPECT_EQ(g->model().ballX, 0);
  EXPECT_FALSE(g->cannotSystemDrag());
  const double R = g->model().R;
  const Point bottom = global(g->bottomHandle());
  drag({{bottom.x, bottom.y}, {bottom.x + 5000, bottom.y}});
  EXPECT_NEAR(g->model().W, InclineModel::kMaxW, 1e-9);
  EXPECT_NEAR(g->model().R, R, 1e-12);
  EXPECT_NEAR(g->labelB()->x(), g->model().foot() + 150, 1e-9);
  EXPECT_DOUBLE_EQ(g->topHandle()->x(), g->bottomHandle()->x());
  // A touch outside the discs moves nothing.
  drag({{bottom.x + 5000, bottom.y + 200}, {bottom.x, bottom.y + 200}});
  EXPECT_NEAR(g->model().W, InclineModel::kMaxW, 1e-9);
}

TEST_F(GalileoExpTest, TheRecordIsTheBaseOneAndRemovalStopsTheTicks) {
  auto record = g->getData();
  auto back = GalileoExp::create();
  back->setData(record);
  EXPECT_EQ(back->getData(), record);
  EXPECT_NEAR(back->model().W, 380, 1e-12);
  g->parent()->removeFromParent();
  EXPECT_FALSE(g->hasEventListener(platform::display::Event::ENTER_FRAME));
}

}  // namespace

namespace {

TEST_F(GalileoExpTest, ItKeepsItsShellOnTheBench) {
  auto* shell = g->parent();
  struct Case {
    double x, y, wantX, wantY;
  };
  for (const auto& c : std::vector<Case>{
           {-500, 5000, 100, physics::AppStr::H() - 300.0}, {40, -80, 100, 200}, {700, 600, 700, 600}}) {
    shell->setX(c.x);
    shell->setY(c.y);
    g->addEqChild(GalileoExp::create());
    EXPECT_EQ(shell->x(), c.x) << "another apparatus moves nothing";
    g->addEqChild(g);
    EXPECT_EQ(shell->x(), c.wantX);
    EXPECT_EQ(shell->y(), c.wantY);
  }
}

}  // namespace
