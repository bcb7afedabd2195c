// The horizontal-motion launcher: its coupled stoppers, launch and reset,
// the press on its button, its record and removal, and the throw: the
// ledge ball lands v·√(2h/g) from the ledge's end, at the pace of the ball
// rolling on the floor.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>

#include "mech/support/ApparatusAtlas.h"
#include "mech/support/ApparatusFixture.h"
#include "mech/apparatus/horizontalMotion/HorizontalMotion.h"
#include "mech/apparatus/horizontalMotion/LaunchSetting.h"
#include "physics/view/equipment/EquipmentShell.h"
#include "platform/phys/WeldJoint.h"
#include "platform/phys/World.h"

namespace {

using mech::HorizontalMotion;
using mech::LaunchSetting;
using platform::phys::Vec2;

class HorizontalMotionTest : public mechtest::ApparatusFixture {
 protected:
  static constexpr double kX = 1000, kY = 700;
  void SetUp() override {
    ApparatusFixture::SetUp();
    ASSERT_TRUE(mechtest::loadApparatusAtlas("HorizontalMotion"));
  }
  std::shared_ptr<HorizontalMotion> launcher() {
    auto h = HorizontalMotion::create();
    mechtest::BenchDouble::put(h, kX, kY);
    return h;
  }
  static Vec2 local(const HorizontalMotion& h, const std::shared_ptr<platform::phys::Body>& b) {
    return h.toLocal(b->position());
  }
};

TEST_F(HorizontalMotionTest, StoppersMoveTogetherWithinTheRampsAndCarryTheHeldBalls) {
  auto h = launcher();
  struct Case {
    double asked, at;
  } cases[] = {{-700, -604}, {-524, -524}, {-300, -444}, {-604, -604}};
  for (auto& c : cases) {
    h->moveStoppersTo(c.asked);
    frame(20);
    SCOPED_TRACE(c.asked);
    EXPECT_DOUBLE_EQ(h->stopperX(), c.at);
    EXPECT_DOUBLE_EQ(h->upperStopper()->x(), c.at);
    const double d = LaunchSetting::kTanTheta * (c.at + 604);
    EXPECT_DOUBLE_EQ(h->lowerStopper()->y(), 62 + d);
    EXPECT_DOUBLE_EQ(h->upperStopper()->y(), -539 + d);
    // Held at the holding points, 44 right and 15 below the stoppers.
    EXPECT_NEAR(local(*h, h->lowerBall()).x, c.at + 44, 0.5);
    EXPECT_NEAR(local(*h, h->lowerBall()).y, 62 + d + 15, 0.5);
    EXPECT_NEAR(local(*h, h->upperBall()).y, -539 + d + 15, 0.5);
  }
}

TEST_F(HorizontalMotionTest, LaunchFreesBothAtTheStoppersSpeedOnceAndResetHoldsThemOnce) {
  auto h = launcher();
  frame(2);
  h->moveStoppersTo(-524);
  frame(20);
  h->launch();
  EXPECT_FALSE(h->held());
  EXPECT_EQ(h->lamp()->currentFrame(), 1);
  for (auto& b : {h->lowerBall(), h->upperBall()}) {
    EXPECT_NEAR(b->velocity().length(), 500, 1e-9) << "half way: half speed";
    EXPECT_NEAR(std::atan2(b->velocity().y, b->velocity().x), LaunchSetting::kTheta, 1e-9);
  }
  frame(10);
  const Vec2 flying = h->upperBall()->velocity();
  h->launch();  // a second launch does nothing
  EXPECT_DOUBLE_EQ(h->upperBall()->velocity().x, flying.x);
  wait(499);
  EXPECT_EQ(h->lamp()->currentFrame(), 1);
  wait(2);
  EXPECT_EQ(h->lamp()->currentFrame(), 0);

  // Stoppers moved while the balls fly: only where reset brings them.
  h->moveStoppersTo(-604);
  frame(1);
  EXPECT_GT(h->lowerBall()->velocity().length(), 100);
  h->reset();
  EXPECT_TRUE(h->held());
  frame(5);
  EXPECT_NEAR(local(*h, h->lowerBall()).x, -560, 0.5);
  EXPECT_NEAR(local(*h, h->upperBall()).y, -524, 0.5);
  EXPECT_LT(h->upperBall()->velocity().length(), 1);
  h->reset();  // a second reset does nothing
  EXPECT_TRUE(h->held());
  // With the stoppers at their lower end a launch gives no push.
  h->moveStoppersTo(-444);
  frame(20);
  h->launch();
  EXPECT_NEAR(h->lowerBall()->velocity().length(), 0, 1e-9);
}

TEST_F(HorizontalMotionTest, APressOnTheLaunchButtonNeverDragsTheLauncher) {
  auto h = launcher();
  frame(1);
  auto btn = h->launchButton();
  const auto at = btn->localToGlobal({btn->width() / 2, btn->height() / 2});
  touch(1, platform::display::TouchPhase::Began, at.x, at.y);
  EXPECT_FALSE(h->allowDrag());
  touch(1, platform::display::TouchPhase::Moved, at.x + 200, at.y);
  frame(2);
  EXPECT_NEAR(h->body()->position().x, kX, 1e-9);
  touch(1, platform::display::TouchPhase::Ended, at.x + 200, at.y);
  EXPECT_TRUE(h->allowDrag());
}

TEST_F(HorizontalMotionTest, RestoredLauncherHoldsBothBallsAtTheTopAndRemovalLeavesNothing) {
  auto h = launcher();
  h->moveStoppersTo(-500);
  h->launch();
  frame(10);
  auto record = h->getData();
  auto copy = HorizontalMotion::create();
  auto shell = physics::EquipmentShell::create();
  shell->setComponent(copy);
  shell->addChild(copy);
  equipment->addChild(shell);
  copy->setData(record);
  ASSERT_TRUE(copy->body());
  EXPECT_TRUE(copy->held());
  EXPECT_DOUBLE_EQ(copy->stopperX(), -604);
  EXPECT_TRUE(copy->getData() == record);

  const auto bodies = world().bodies().size();
  auto ball = copy->lowerBall();
  copy->destory();
  EXPECT_FALSE(ball->world());
  EXPECT_EQ(world().bodies().size(), bodies - 3) << "frame and both balls";
  h->destory();
  wait(600);  // the lamp's timer was cancelled with it
  EXPECT_TRUE(world().constraints().empty());
}

// The ledge ball leaves the ledge's end at x -270 with the horizontal speed
// v it has there and drops h to the floor: it lands v·√(2h/g) further on
// (within 1 %), while the lower ball rolls along the floor at that pace.
TEST_F(HorizontalMotionTest, TheThrownBallLandsAtVTimesTheFallTime) {
  const double g = 2000, r = HorizontalMotion::kBallRadius;
  const double floorY = HorizontalMotion::kFloorTopY - r, ledgeY = HorizontalMotion::kLedgeTopY - r;
  const double h0 = floorY - ledgeY;  // the drop of the ball's centre
  for (double stopper : {-604.0, -564.0, -524.0, -484.0}) {
    SCOPED_TRACE(stopper);
    auto h = launcher();
    frame(2);
    h->moveStoppersTo(stopper);
    frame(20);
    h->launch();
    std::optional<Vec2> land, leave, leaveV;
    std::optional<double> floorV;
    Vec2 last = local(*h, h->upperBall()), lastV = h->upperBall()->velocity();
    for (int i = 0; i < 400 && !land; ++i) {
      frame();
      const Vec2 p = local(*h, h->upperBall()), vNow = h->upperBall()->velocity();
      // It left in the last step: at the ledge's end it starts to fall.
      if (!leaveV && p.x > HorizontalMotion::kLedgeEndX - 30 && vNow.y > 1) {
        leave = last;
        leaveV = lastV;
        EXPECT_NEAR(last.y, ledgeY, 2) << "on the ledge until then";
        // The lower ball rolls on the floor by then: its speed along it. It
        // leaves the world so that the falling ball does not land on it.
        floorV = h->lowerBall()->velocity().x;
        world().removeBody(h->lowerBall());
      }
      if (leaveV && p.y >= floorY) land = last + (p - last) * ((floorY - last.y) / (p.y - last.y));
      last = p;
      lastV = vNow;
    }
    ASSERT_TRUE(leaveV && land);
    const double v = leaveV->x, h0 = floorY - leave->y;  // the drop of the ball's centre
    const double expected = v * std::sqrt(2 * h0 / g), got = land->x - leave->x;
    std::printf("launcher %g: v %.1f (vy %.2f), h %.1f, left at x %.1f, landed %.1f further, v*sqrt(2h/g) %.1f "
                "(%.2f %%); floor ball %.1f\n",
                stopper, v, leaveV->y, h0, leave->x, got, expected, 100 * (got - expected) / expected, *floorV);
    EXPECT_NEAR(got, expected, 0.01 * expected);
    EXPECT_LT(std::abs(leaveV->y), 0.01 * v) << "it leaves level";
    EXPECT_NEAR(leave->x, HorizontalMotion::kLedgeEndX, 10) << "at the ledge's end";
    EXPECT_NEAR(*floorV, v, 0.02 * v) << "the floor ball keeps pace";
    h->destory();
  }
}

}  // namespace
