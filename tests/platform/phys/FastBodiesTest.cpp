#include <gtest/gtest.h>

#include "platform/phys/FastBodies.h"
#include "platform/phys/PhysFixture.h"

namespace platform::phys {
namespace {

using test::addBall;
using test::addBox;
using test::kDt;
using test::run;

struct Shot {
  World w;
  std::shared_ptr<Body> plank, ball;
  // A steel-dense ball of radius 4 at 6000 px/s (100 px a step) onto a
  // plank 8 px thick whose top is at y = 996.
  explicit Shot(bool bullet) {
    plank = addBox(w, BodyType::Static, {1024, 1000}, 400, 8);
    Material steel = Material::defaults();
    steel.density = 7.8;
    ball = addBall(w, BodyType::Dynamic, {1024, 700}, 4, steel);
    ball->setBullet(bullet);
    ball->setVelocity({0, 6000});
  }
};

TEST(FastBodies, SmallFastBallDoesNotTunnelThroughAThinPlank) {
  Shot plain(false);
  run(plain.w, 30);
  EXPECT_GT(plain.ball->position().y, 1100) << "without the guard the ball passes through";

  Shot bullet(true);
  int hits = 0;
  auto ballType = CbType::create("ball");
  bullet.ball->cbTypes().add(ballType);
  auto plankType = CbType::create("plank");
  bullet.plank->cbTypes().add(plankType);
  bullet.w.addListener(InteractionListener::create(CbEvent::Begin, InteractionType::Collision, {ballType},
                                                   {plankType}, [&](InteractionCallback&) { ++hits; }));
  const auto steps = bullet.w.stepCount();
  run(bullet.w, 30);
  EXPECT_LT(bullet.ball->position().y, 996) << "the ball stays above the plank";
  EXPECT_EQ(bullet.w.stepCount(), steps + 30) << "sub-steps are not steps";
  EXPECT_EQ(hits, 1) << "listeners hear the hit once, after the step";
}

TEST(FastBodies, SubStepsFollowTheFastestCollidingBullet) {
  World w;
  w.setGravity({0, 0});
  auto ball = addBall(w, BodyType::Dynamic, {500, 500}, 5);  // 10 px thick
  ball->setVelocity({1500, 0});                              // 25 px a step
  EXPECT_EQ(FastBodies::substeps(w, kDt), 1) << "not a bullet";
  ball->setBullet(true);
  EXPECT_EQ(FastBodies::substeps(w, kDt), 5);
  ball->setVelocity({200, 0});
  EXPECT_EQ(FastBodies::substeps(w, kDt), 1) << "slow enough";

  // A spinning bar: its ends move far faster than its centre.
  auto bar = addBox(w, BodyType::Dynamic, {900, 500}, 200, 10);
  bar->setBullet(true);
  bar->setAngularVel(30);  // ends at 100 px × 30 rad/s = 3000 px/s
  EXPECT_GE(FastBodies::substeps(w, kDt), 10);

  // Sensor-only bullets (hooks) never ask for sub-steps, however fast.
  bar->setAngularVel(0);
  auto hook = addBox(w, BodyType::Dynamic, {1500, 500}, 20, 20);
  hook->shapes()[0]->setSensorEnabled(true);
  hook->setBullet(true);
  hook->setVelocity({1e5, 0});
  EXPECT_EQ(FastBodies::substeps(w, kDt), 1);
  hook->shapes()[0]->setSensorEnabled(false);
  EXPECT_EQ(FastBodies::substeps(w, kDt), FastBodies::kMaxSubsteps) << "capped";
}

TEST(FastBodies, ThicknessIsTheBodysNarrowestWidth) {
  auto b = Body::create(BodyType::Dynamic);
  EXPECT_EQ(FastBodies::thickness(*b), 0);
  b->addShape(Shape::circle(6, {40, 0}));
  EXPECT_NEAR(FastBodies::thickness(*b), 12, 1e-9) << "a ball: its diameter";
  b->clearShapes();
  b->addShape(Shape::box(100, 30, {}, 0.3));
  EXPECT_NEAR(FastBodies::thickness(*b), 30, 1e-9);
  // Many thin slices side by side are as thick as the whole.
  auto sliced = Body::create(BodyType::Dynamic);
  for (int i = 0; i < 10; ++i) sliced->addShape(Shape::box(2, 40, {i * 2.0, 0}));
  EXPECT_NEAR(FastBodies::thickness(*sliced), 20, 1e-9);
  auto sensor = Shape::circle(100, {500, 0});
  sensor->setSensorEnabled(true);
  sliced->addShape(sensor);
  EXPECT_NEAR(FastBodies::thickness(*sliced), 20, 1e-9) << "sensors do not count";
}

}  // namespace
}  // namespace platform::phys
