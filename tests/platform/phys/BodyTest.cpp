/*
 * Checks a rigid body's own bookkeeping and how it behaves once a world steps it. Several tests
 * work on a body alone, since mass, centre of mass, bounds and point tests must be right without
 * any step. The others put bodies in a world, run it for a number of fixed steps and compare the
 * outcome with values worked out by hand. Angles are in radians with y pointing down, so a
 * positive turn looks clockwise on screen.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/phys/Body.h"
#include "platform/phys/PhysFixture.h"

namespace platform::phys {
namespace {

using test::addBall;
using test::addBox;
using test::kDt;
using test::run;

TEST(Body, MassIsAreaTimesDensityTimesAThousandth) {
  auto b = Body::create();
  b->addShape(Shape::box(100, 60, {}, 0, Material{0, 0, 0, 2, 0}));
  b->addShape(Shape::circle(10, {80, 0}, Material{0, 0, 0, 7.8, 0}));
  // The box weighs 12 and the ball about 2.45, which puts the common centre about 13.6 px from the
  // origin towards the ball at x 80.
  const double boxMass = 100 * 60 * 2 * 0.001, ballMass = M_PI * 100 * 7.8 * 0.001;
  EXPECT_NEAR(b->mass(), boxMass + ballMass, 1e-9);
  EXPECT_NEAR(b->localCOM().x, 80 * ballMass / (boxMass + ballMass), 1e-9);
  // Inertia about the centre of mass, by the parallel-axis rule.
  const double c = b->localCOM().x;
  // Each shape adds its inertia about its own centre plus its mass times the squared distance from
  // that centre to the common one: c for the box, 80 − c for the ball.
  const double expect = boxMass * (100 * 100 + 60 * 60) / 12 + boxMass * c * c + ballMass * 100 / 2 +
                        ballMass * (80 - c) * (80 - c);
  EXPECT_NEAR(b->inertia(), expect, 1e-6);
}

TEST(Body, AFixedMassScalesTheInertiaAndCanBeCleared) {
  auto b = Body::create();
  b->addShape(Shape::box(40, 40));
  const double m0 = b->mass(), i0 = b->inertia();
  ASSERT_TRUE(b->setMass(10));
  EXPECT_DOUBLE_EQ(b->mass(), 10);
  EXPECT_NEAR(b->inertia(), i0 * 10 / m0, 1e-9);
  b->addShape(Shape::circle(5, {30, 0}));
  EXPECT_DOUBLE_EQ(b->mass(), 10);  // shapes added later do not change a fixed mass
  b->clearFixedMass();
  // With the fixed mass gone the shapes count again, now including the circle, so the result is
  // above the box's m0.
  EXPECT_GT(b->mass(), m0);
}

TEST(Body, AlignMovesTheOriginToTheCentreOfMassAndNothingInTheWorld) {
  World w;
  w.setGravity({0, 0});
  auto b = Body::create(BodyType::Dynamic, {500, 500});
  b->addShape(Shape::box(40, 20, {100, 50}));
  b->setRotation(0.5);
  w.addBody(b);
  // The corners are taken in world space before align, which must shift the shapes against the
  // origin's move so that they end where they were.
  const auto before = b->shapes()[0]->worldPieces()[0];
  const Vec2 com = b->worldCOM();
  b->align();
  EXPECT_NEAR(b->position().x, com.x, 1e-9);
  EXPECT_NEAR(b->position().y, com.y, 1e-9);
  EXPECT_NEAR(b->localCOM().length(), 0, 1e-9);
  const auto after = b->shapes()[0]->worldPieces()[0];
  for (size_t i = 0; i < before.size(); ++i) EXPECT_NEAR((after[i] - before[i]).length(), 0, 1e-9);
  // Without gravity, any drift here would come from align leaving the body with motion.
  run(w, 5);
  EXPECT_NEAR(b->position().x, com.x, 1e-9);
}

TEST(Body, SetRotationTurnsAboutTheOrigin) {
  auto b = Body::create(BodyType::Dynamic, {100, 100});
  b->addShape(Shape::box(20, 20, {50, 0}));
  b->setRotation(M_PI / 2);
  EXPECT_NEAR(b->position().x, 100, 1e-9);
  EXPECT_NEAR(b->position().y, 100, 1e-9);
  const Vec2 c = b->worldCOM();
  EXPECT_NEAR(c.x, 100, 1e-9);  // clockwise on screen: +x turns to +y
  EXPECT_NEAR(c.y, 150, 1e-9);
  EXPECT_NEAR(b->worldPointToLocal(c).x, 50, 1e-9);
  EXPECT_NEAR(b->localVectorToWorld({1, 0}).y, 1, 1e-12);
}

TEST(Body, LockedFreedomsHoldUnderContactsAndGravity) {
  World w;
  auto floor = test::addFloor(w);
  auto noTurn = addBox(w, BodyType::Dynamic, {300, 1300}, 40, 40);
  noTurn->setRotation(0.4);
  noTurn->setAllowRotation(false);
  // Infinite inertia means that no torque can turn the body, so the tilted box keeps its 0.4 rad
  // even when it lands on the floor.
  EXPECT_TRUE(std::isinf(noTurn->inertia()));
  auto noMove = addBox(w, BodyType::Dynamic, {600, 600}, 40, 40);
  noMove->setAllowMovement(false);
  noMove->setAngularVel(1);
  run(w, 120);
  EXPECT_NEAR(noTurn->rotation(), 0.4, 1e-12);
  EXPECT_EQ(noMove->position(), Vec2(600, 600));
  // 120 steps make two seconds, and 1 rad/s for that long is 2 rad.
  EXPECT_NEAR(noMove->rotation(), 2.0, 1e-9);  // turning is still free
  noMove->setAllowMovement(true);
  run(w, 10);
  EXPECT_GT(noMove->position().y, 600);
}

TEST(Body, ImpulseAtAWorldPointPushesAndTurns) {
  World w;
  w.setGravity({0, 0});
  auto b = addBox(w, BodyType::Dynamic, {500, 500}, 100, 20);
  const double m = b->mass(), i = b->inertia();
  // The point lies 50 px to the right of the centre, so the downward 100 gives an angular impulse
  // of 50 × 100 = 5000 besides the straight push.
  b->applyImpulse({0, 100}, {550, 500});
  EXPECT_NEAR(b->velocity().y, 100 / m, 1e-9);
  EXPECT_NEAR(b->angularVel(), 50 * 100 / i, 1e-9);
  // A kinematic body takes no velocity from impulses.
  auto k = addBox(w, BodyType::Kinematic, {100, 100}, 10, 10);
  k->applyImpulse({100, 0});
  EXPECT_EQ(k->velocity(), Vec2());
}

TEST(Body, ContainsPointAndBoundsFollowTheBodyWithoutAStep) {
  auto b = Body::create(BodyType::Dynamic, {0, 0});
  b->addShape(Shape::circle(10, {20, 0}));
  b->setPosition({100, 100});
  // The circle's centre is now at (120, 100) with radius 10: x 125 lies inside, while the body's
  // own origin is 20 px from the centre and outside.
  EXPECT_TRUE(b->contains({125, 100}));
  EXPECT_FALSE(b->contains({100, 100}));
  const auto bb = b->bounds();
  EXPECT_NEAR(bb.minX, 110, 1e-9);
  EXPECT_NEAR(bb.maxY, 110, 1e-9);
}

TEST(Body, CallbackTypesUserDataAndGroups) {
  auto b = Body::create();
  auto t = CbType::create("t");
  EXPECT_TRUE(b->cbTypes().add(t));
  // add reports whether the set changed, so a second add of the same type returns false.
  EXPECT_FALSE(b->cbTypes().add(t));
  EXPECT_TRUE(b->cbTypes().has(t));
  EXPECT_TRUE(b->cbTypes().remove(t));
  EXPECT_TRUE(b->cbTypes().empty());
  auto view = std::make_shared<int>(7);
  b->userData().view = view;
  b->userData().priority = true;
  EXPECT_EQ(*b->userData().viewAs<int>(), 7);
  view.reset();
  EXPECT_EQ(b->userData().viewAs<int>(), nullptr);  // the body never keeps its view alive
  auto g = InteractionGroup::create(true);
  b->setGroup(g);
  EXPECT_EQ(b->group(), g);
  b->setGroup(nullptr);
  EXPECT_EQ(b->group(), nullptr);
}

TEST(Body, ChangesInsideAStepWaitForItsEnd) {
  World w;
  test::addFloor(w);
  auto box = addBox(w, BodyType::Dynamic, {400, 1400}, 40, 40);
  auto t = CbType::create("t");
  box->cbTypes().add(t);
  auto floorType = CbType::create("floor");
  // The floor was added to the world first, so it is body 0.
  w.bodies()[0]->cbTypes().add(floorType);
  bool changed = false;
  w.addListener(PreListener::create(InteractionType::Collision, {t}, {floorType}, [&](PreCallback& cb) {
    // The listener can be called again in later steps; without this guard it would add another
    // circle each time.
    if (!changed) {
      changed = true;
      cb.body1.setType(BodyType::Kinematic);
      cb.body1.addShape(Shape::circle(5));
      cb.body1.setMass(3);
      // Inside the callback the body still reads as dynamic but already lists two shapes: the type
      // change waits for the step's end, while the shape list shows the addition at once.
      EXPECT_TRUE(cb.body1.isDynamic());  // not yet
      EXPECT_EQ(cb.body1.shapes().size(), 2u);
    }
    return std::optional<PreFlag>();
  }));
  run(w, 60);
  ASSERT_TRUE(changed);
  EXPECT_TRUE(box->isKinematic());
  EXPECT_EQ(box->shapes().size(), 2u);
}

}  // namespace
}  // namespace platform::phys
