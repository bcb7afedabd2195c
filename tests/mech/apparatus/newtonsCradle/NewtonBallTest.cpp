// Newton's cradle on the bench: the row at rest, lifted balls sending out as
// many balls at the striker's speed (against the pendulum's closed form),
// the snap to rest, one knock a contact, reset, a restored cradle and a
// delete that leaves nothing of it in the world.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "mech/support/ApparatusFixture.h"
#include "mech/support/EquAtlas.h"
#include "mech/apparatus/newtonsCradle/NewtonBall.h"
#include "mech/joint/JointUtil.h"
#include "platform/phys/Body.h"
#include "platform/phys/DistanceJoint.h"
#include "platform/phys/PivotJoint.h"
#include "platform/phys/World.h"

using namespace mechtest;
using mech::NewtonBall;
using mech::NtBall;
using platform::display::TouchPhase;

namespace {

constexpr double kFrameX = 800, kFrameY = 500;
constexpr double kG = 2000;

class NewtonBallTest : public ApparatusFixture {
 protected:
  void SetUp() override {
    ApparatusFixture::SetUp();
    const char* app = std::getenv("LABBENCH_APP_DIR");
    ASSERT_TRUE(app && loadEquAtlas(app, "NewtonBall"));
    cradle = NewtonBall::create();
    BenchDouble::put(cradle, kFrameX, kFrameY);
  }
  platform::phys::Body& ball(int i) { return *cradle->balls()[i]->body(); }
  double restX(int i) { return cradle->rests()[i].x; }
  double restY(int i) { return cradle->rests()[i].y; }
  // Balls 0..k-1 swung out to the left by `degrees` about their suspension points, at rest.
  void lift(int k, double degrees) {
    const double a = degrees * std::numbers::pi / 180, L = NewtonBall::off_y;
    for (int i = 0; i < k; ++i) {
      const auto s = cradle->balls()[i]->angTop;
      ball(i).setPosition({s.x - L * std::sin(a), s.y + L * std::cos(a)});
      ball(i).setVelocity({0, 0});
    }
  }
  void turnTimers() { wait(1); }
  struct Swing {
    double striker = 0;         // the fastest speed of ball 0 before the far ball moves
    double far = 0;             // the far ball's fastest speed
    std::vector<double> reach;  // how far right of rest each ball got
  };
  Swing swing(int frames) {
    Swing s;
    s.reach.assign(5, 0);
    for (int f = 0; f < frames; ++f) {
      frame();
      if (ball(4).velocity().x < 1) s.striker = std::max(s.striker, std::abs(ball(0).velocity().x));
      s.far = std::max(s.far, ball(4).velocity().x);
      for (int i = 0; i < 5; ++i) s.reach[i] = std::max(s.reach[i], ball(i).position().x - restX(i));
    }
    return s;
  }

  std::shared_ptr<NewtonBall> cradle;
};

TEST_F(NewtonBallTest, FiveBallsHangInARowOneUnitApart) {
  ASSERT_EQ(cradle->balls().size(), 5u);
  EXPECT_TRUE(cradle->body()->isKinematic());
  EXPECT_EQ(cradle->getPropertySetClassName(), "cn.com.mirelo.mech.view.popup::SimpleMechanicPopup");
  frame(60);
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(ball(i).position().x, kFrameX + 61 * (i - 2), 1e-6) << i;
    EXPECT_NEAR(ball(i).position().y, kFrameY, 0.5) << i;
    EXPECT_NEAR(ball(i).mass(), std::numbers::pi * 30 * 30 * 7.8 * 0.001, 1e-6) << "steel of radius 30";
    EXPECT_TRUE(ball(i).isBullet());
    EXPECT_FALSE(cradle->balls()[i]->getAllowSaveData());
    const auto& joint = *cradle->strings()[i];
    EXPECT_DOUBLE_EQ(joint.jointMin, 205);
    EXPECT_DOUBLE_EQ(joint.jointMax, 205);
    EXPECT_FALSE(joint.stiff);
  }
  EXPECT_EQ(cradle->balls()[0]->name(), "0");
  EXPECT_EQ(cradle->balls()[4]->name(), "4");
}

TEST_F(NewtonBallTest, LiftedBallsSendOutAsManyAtTheStrikersSpeed) {
  struct Case {
    int lifted;
    double degrees;
  } cases[] = {{1, 20}, {1, 45}, {2, 30}, {3, 30}, {3, 45}};
  for (const auto& c : cases) {
    cradle->resetBalls();
    turnTimers();
    frame(2);
    lift(c.lifted, c.degrees);
    const Swing s = swing(70);
    // The pendulum's speed at the bottom: v = √(2 g L (1 − cos θ)), L from the
    // suspension point to the centre.
    const double a = c.degrees * std::numbers::pi / 180;
    const double v = std::sqrt(2 * kG * NewtonBall::off_y * (1 - std::cos(a)));
    EXPECT_NEAR(s.striker / v, 1, 0.02) << c.lifted << " at " << c.degrees << "°";
    EXPECT_GE(s.far / s.striker, 0.95) << c.lifted << " at " << c.degrees << "°: " << s.far << " of " << s.striker;
    // The last `lifted` balls swing out; the others stay near their rest.
    for (int i = 0; i < 5; ++i) {
      if (i >= 5 - c.lifted)
        EXPECT_GT(s.reach[i], 60) << "ball " << i << " of " << c.lifted;
      else
        EXPECT_LT(s.reach[i], 30) << "ball " << i << " of " << c.lifted;
    }
    for (int i = 0; i < 5; ++i) {
      const auto vel = ball(i).velocity();
      EXPECT_TRUE(std::isfinite(vel.x) && std::hypot(vel.x, vel.y) < 1e5);
    }
  }
}

TEST_F(NewtonBallTest, APullWithTheDragToolSendsTheFarBallOut) {
  frame(30);
  const auto at = ball(0).position();
  touch(1, TouchPhase::Began, at.x, at.y);
  for (int i = 1; i <= 10; ++i) {
    touch(1, TouchPhase::Moved, at.x - 10 * i, at.y - 2 * i);
    frame(2);
  }
  EXPECT_TRUE(cradle->inDragingBall());
  frame(20);
  touch(1, TouchPhase::Ended, at.x - 100, at.y - 20);
  EXPECT_FALSE(cradle->inDragingBall());
  const Swing s = swing(90);
  EXPECT_GT(s.reach[4], 60);
  EXPECT_LT(s.reach[2], 20);
  EXPECT_GE(s.far / s.striker, 0.95);
}

TEST_F(NewtonBallTest, ASlowBallTouchingANeighbourNearRestIsPutToRestExceptWhileOneIsHeld) {
  frame(30);
  // Ball 1 creeps 1.5 units right of rest, touching ball 2.
  ball(1).setPosition({restX(1) + 1.5, kFrameY});
  ball(1).setVelocity({20, 0});
  frame(1);
  EXPECT_DOUBLE_EQ(ball(1).position().x, restX(1));
  EXPECT_DOUBLE_EQ(ball(1).velocity().x, 0);

  // Held by the drag tool: ball 0 is pulled, no ball is snapped.
  const auto at = ball(0).position();
  touch(1, TouchPhase::Began, at.x, at.y);
  touch(1, TouchPhase::Moved, at.x - 5, at.y);
  ASSERT_TRUE(cradle->inDragingBall());
  ball(3).setPosition({restX(3) + 1.5, kFrameY});
  ball(3).setVelocity({20, 0});
  frame(1);
  EXPECT_NE(ball(3).position().x, restX(3));
  touch(1, TouchPhase::Ended, at.x - 5, at.y);
}

TEST_F(NewtonBallTest, EachContactKnocksOnceAndAGentleOneSoftly) {
  frame(30);
  auto knocks = [&] {
    int n = 0;
    for (auto& b : cradle->balls()) n += b->impactSounds();
    return n;
  };
  EXPECT_EQ(knocks(), 0) << "balls hanging one unit apart do not touch";
  lift(1, 30);
  // Until the far ball is out: contacts 0-1, 1-2, 2-3, 3-4, one knock each.
  for (int f = 0; f < 40 && ball(4).position().x - restX(4) < 30; ++f) frame();
  EXPECT_EQ(knocks(), 4);
  const double hard = cradle->balls()[0]->lastImpactVolume();
  EXPECT_GT(hard, 0.02);

  cradle->resetBalls();
  turnTimers();
  frame(2);
  const int before = knocks();
  ball(0).setVelocity({30, 0});
  for (int f = 0; f < 10; ++f) frame();
  EXPECT_GT(knocks(), before);
  EXPECT_LT(cradle->balls()[0]->lastImpactVolume(), hard / 5);
  EXPECT_GT(cradle->balls()[0]->lastImpactVolume(), 0);

  struct Volume {
    double impulse, speed, expected;
  } volumes[] = {{0, 100, 0}, {1e5, 100, 1e5 * 100 * NtBall::kVolumeScale}, {1e8, 1e4, 1}, {-1e5, -100, 0.2},
                 {NAN, 10, 0}};
  for (const auto& v : volumes)
    EXPECT_NEAR(NtBall::impactVolume(v.impulse, v.speed), v.expected, 1e-12) << v.impulse << " × " << v.speed;
}

TEST_F(NewtonBallTest, ABallPinnedToTheCrossbarStaysWhenTheOthersStrikeIt) {
  // Ball 0 held 10° out by a pin to the crossbar at its centre, as the
  // bearing tool places one; the other four let go together from 30° on the
  // other side. They strike it and swing back with no more energy than they
  // came with; the pinned ball and the crossbar stay.
  frame(30);
  lift(1, 10);
  frame(1);
  auto bar = cradle->crossbar()->body();
  const auto at = ball(0).position(), barAt = bar->position();
  auto pin = mech::JointUtil::createPivotJoint(cradle->balls()[0]->body(), bar, {0, 0}, bar->worldPointToLocal(at));
  pin->stiff = false;
  pin->frequency = 1e7;
  const double a = 30 * std::numbers::pi / 180, L = NewtonBall::off_y;
  for (int i = 1; i < 5; ++i) {
    const auto s = cradle->balls()[i]->angTop;
    ball(i).setPosition({s.x + L * std::sin(a), s.y + L * std::cos(a)});
  }
  // The four swinging balls' energy, from their lowest point (their heights
  // half a step on: after a step the speeds are half a step ahead).
  auto energy = [&] {
    double e = 0;
    for (int i = 1; i < 5; ++i) {
      const auto v = ball(i).velocity();
      const double y = ball(i).position().y + v.y / 120;
      e += ball(i).mass() * (v.lengthSquared() / 2 + kG * (restY(i) - y));
    }
    return e;
  };
  frame(3);  // the strings take up the balls' turn
  const double lift = energy();
  double most = 0, moved = 0, barMoved = 0;
  bool struck = false;
  for (int f = 0; f < 150; ++f) {
    frame();
    struck = struck || ball(1).velocity().x > 0;
    most = std::max(most, energy());
    moved = std::max(moved, (ball(0).position() - at).length());
    barMoved = std::max(barMoved, (bar->position() - barAt).length());
  }
  EXPECT_TRUE(struck) << "ball 1 bounced off the pinned ball";
  EXPECT_LT(most, 1.005 * lift);
  EXPECT_LT(moved, 1) << "the pinned ball stays where it was pinned";
  EXPECT_LT(barMoved, 0.01) << "the crossbar stays on the frame";
}

TEST_F(NewtonBallTest, ResetHoldsEveryBallAtRestAtOnceAndFreesThemOneTurnLater) {
  frame(30);
  lift(2, 40);
  frame(25);
  cradle->resetBalls();
  for (int i = 0; i < 5; ++i) {
    EXPECT_DOUBLE_EQ(ball(i).position().x, restX(i));
    EXPECT_DOUBLE_EQ(ball(i).velocity().x, 0);
    EXPECT_FALSE(ball(i).allowMovement()) << "locked until the next turn";
  }
  turnTimers();
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(ball(i).allowMovement());
  frame(30);
  EXPECT_NEAR(ball(4).position().x, restX(4), 0.5);
}

TEST_F(NewtonBallTest, ResetAfterTheFrameMovedTakesTheNewRestPositions) {
  frame(10);
  cradle->body()->setPosition({kFrameX + 200, kFrameY});
  cradle->setX(kFrameX + 200);
  frame(60);
  cradle->resetBalls();
  turnTimers();
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(restX(i), kFrameX + 200 + 61 * (i - 2), 1e-6);
}

TEST_F(NewtonBallTest, ARestoredCradleHangsAtRestAndADeletedOneLeavesNoListener) {
  frame(30);
  lift(1, 30);
  frame(10);
  auto record = cradle->getData();
  EXPECT_FALSE(record.has("balls")) << "only the frame's base record";
  auto again = NewtonBall::create();
  auto shell = physics::EquipmentShell::create();
  shell->setComponent(again);
  shell->addChild(again);
  physics::PhysicsBridge::getEquipmentShellConatiner()->addChild(shell);
  again->setData(record);
  ASSERT_EQ(again->balls().size(), 5u);
  for (int i = 0; i < 5; ++i)
    EXPECT_NEAR(again->balls()[i]->body()->position().x, kFrameX + 61 * (i - 2), 1e-6);
  EXPECT_EQ(again->getData().toJson(), record.toJson());

  auto snap = cradle->snapListener();
  auto knock = cradle->balls()[0]->beginListener();
  std::vector<std::shared_ptr<platform::phys::Body>> bodies;
  for (auto& b : cradle->balls()) bodies.push_back(b->body());
  bodies.push_back(cradle->crossbar()->body());
  cradle->parent()->removeFromParent();
  frame(2);
  EXPECT_FALSE(world().removeListener(snap)) << "the snap listener left the world";
  EXPECT_FALSE(world().removeListener(knock));
  for (auto& b : bodies) EXPECT_FALSE(b->world());
  EXPECT_TRUE(world().constraints().size() == 6u) << "the restored cradle's five strings and weld remain";
  EXPECT_EQ(timers->size(), 0u);
}

}  // namespace
