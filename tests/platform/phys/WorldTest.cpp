/*
 * Runs whole worlds for a fixed number of steps and compares the outcome with values worked out by
 * hand. Most scenes share the fixture's floor, whose top lies at y = 1436, with y growing
 * downwards, so a resting body's lowest point should be there. Sixty steps of kDt make one second,
 * which lets expected speeds and distances be written per second. Other tests cover the rules
 * around stepping: what is refused, what order the lists keep, and what listeners and debug
 * drawing receive.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Log.h"
#include "platform/phys/PhysFixture.h"
#include "platform/phys/World.h"

namespace platform::phys {
namespace {

using test::addBall;
using test::addBox;
using test::addFloor;
using test::kDt;
using test::run;

TEST(World, EngineIsTheVersionWeBuiltOn) { EXPECT_TRUE(World::engineVersionOk()); }

TEST(World, RestingBoxContactImpulsesCancelItsWeight) {
  World w;
  addFloor(w);
  // Half the height is 30, so the box starts with its lower edge exactly on the floor line and has
  // no fall to settle from.
  auto box = addBox(w, BodyType::Dynamic, {700, 1406}, 100, 60);
  run(w, 120);
  EXPECT_NEAR(box->position().y, 1406, 0.5);
  Vec2 sum;
  int contacts = 0;
  for (const Arbiter& a : box->arbiters()) {
    ASSERT_TRUE(a.isCollision());
    for (const Contact& c : a.contacts()) {
      sum += a.normalImpulseOn(c, box.get());
      EXPECT_LT(c.penetration, 1.0);
      ++contacts;
    }
  }
  EXPECT_EQ(contacts, 2);
  // 16.2 mass · 2000 gravity / 60 steps per second = 540. The two contacts share it, so only their
  // sum is compared, and it is negative because the floor pushes up.
  const double weight = box->mass() * 2000 * kDt;  // the weight's impulse per step
  EXPECT_NEAR(box->mass(), 100 * 60 * 2.7 * 0.001, 1e-9);
  EXPECT_NEAR(sum.x, 0, 1e-3);
  EXPECT_NEAR(sum.y, -weight, 1e-3);
}

TEST(World, ABodyDroppedAnywhereRestsOnTheFloorLine) {
  World w;
  addFloor(w);
  auto ball = addBall(w, BodyType::Dynamic, {300, 200}, 20);
  auto box = addBox(w, BodyType::Dynamic, {900, 800}, 40, 40);
  box->setRotation(0.3);
  run(w, 400);
  EXPECT_NEAR(ball->bounds().maxY, 1436, 0.5);
  EXPECT_NEAR(box->bounds().maxY, 1436, 0.5);
}

TEST(World, ListsKeepInsertionOrderAndAnswerAddAndRemove) {
  World w;
  auto a = Body::create(), b = Body::create(), c = Body::create();
  EXPECT_TRUE(w.addBody(a));
  EXPECT_TRUE(w.addBody(b));
  EXPECT_TRUE(w.addBody(c));
  EXPECT_FALSE(w.addBody(b));
  EXPECT_FALSE(w.addBody(w.staticBody()));
  EXPECT_TRUE(w.removeBody(b));
  EXPECT_FALSE(w.removeBody(b));
  // Adding b again puts it at the end, not back in its old place, which gives a, c, b below.
  EXPECT_TRUE(w.addBody(b));
  ASSERT_EQ(w.bodies().size(), 3u);
  EXPECT_EQ(w.bodies()[0], a);
  EXPECT_EQ(w.bodies()[1], c);
  EXPECT_EQ(w.bodies()[2], b);
  EXPECT_TRUE(w.staticBody()->isStatic());
  EXPECT_TRUE(w.staticBody()->shapes().empty());
}

TEST(World, FreeFallFollowsGravityAndTheDragFormula) {
  for (double drag : {0.0, 0.1}) {
    World w;
    w.setLinearDrag(drag);
    auto b = addBall(w, BodyType::Dynamic, {100, 100}, 10);
    run(w, 60);
    // v(n) = g·h · Σ e^(−drag·h·k), k = 0 … n−1
    double expect = 0;
    // The newest step's gain is undamped (k = 0) and the first has decayed 59 times, so drag acts
    // before gravity is added within a step. Without drag the sum is 2000, with 0.1 it is about
    // 1904.8.
    for (int k = 0; k < 60; ++k) expect += 2000 * kDt * std::exp(-drag * kDt * k);
    EXPECT_NEAR(b->velocity().y, expect, 1e-6) << drag;
  }
}

TEST(World, AngularDragIsSeparateFromLinearDrag) {
  World w;
  w.setAngularDrag(0.1);
  w.setGravity({0, 0});
  auto b = addBall(w, BodyType::Dynamic, {100, 100}, 10);
  b->setVelocity({100, 0});
  b->setAngularVel(1);
  run(w, 60);
  EXPECT_NEAR(b->velocity().x, 100, 1e-9);
  EXPECT_NEAR(b->angularVel(), std::exp(-0.1), 1e-9);
}

TEST(World, BadNumbersAreRefusedAndNeverReachTheEngine) {
  auto sink = std::make_shared<core::MemoryLogSink>();
  core::log::setSink(sink);
  World w;
  addFloor(w);
  auto b = addBox(w, BodyType::Dynamic, {500, 500}, 40, 40);
  b->setPosition({NAN, 3});
  b->setVelocity({INFINITY, 0});
  b->setAngularVel(NAN);
  b->setRotation(INFINITY);
  // The product overflows a double to infinity, so this is an infinite impulse at a valid point.
  b->applyImpulse({1e300 * 1e300, 0}, {500, 500});
  EXPECT_FALSE(b->setMass(0));
  EXPECT_FALSE(b->setMass(-5));
  EXPECT_FALSE(b->setMass(NAN));
  w.setGravity({0, NAN});
  w.step(NAN);
  w.step(-1);
  // Ordinary steps follow the refused calls, since a bad number that had been stored would spread
  // into the position here. Only x is compared with its start, as the box is free to fall in y.
  run(w, 10);
  EXPECT_TRUE(b->position().finite());
  EXPECT_NEAR(b->position().x, 500, 1e-9);
  EXPECT_GT(b->mass(), 0);
  EXPECT_FALSE(sink->lines.empty());
  // The sink is set for the whole program, so it must be taken out again or later tests would go
  // on writing to it.
  core::log::setSink(nullptr);
}

TEST(World, DynamicBodiesWithoutMassOrFreedomDoNotStopTheEngine) {
  World w;
  addFloor(w);
  auto empty = Body::create(BodyType::Dynamic, {100, 100});  // no shapes: no mass of its own
  w.addBody(empty);
  // The fourth material value is the density; at zero the box's area yields no mass, yet the body
  // must still report a positive one.
  auto weightless = addBox(w, BodyType::Dynamic, {300, 1400}, 40, 40, Material{0, 0, 0, 0, 0});
  auto frozen = addBall(w, BodyType::Dynamic, {500, 1426}, 10);  // touches the floor
  frozen->setAllowMovement(false);
  frozen->setAllowRotation(false);
  auto held = addBall(w, BodyType::Dynamic, {600, 1426}, 10);
  held->setAllowMovement(false);  // may still turn, but a circle's contact cannot turn it
  // Its centre is 20 above that of the frozen ball, the sum of both radii, so two bodies that can
  // neither move nor turn touch each other as well as the floor contact below.
  auto other = addBall(w, BodyType::Dynamic, {500, 1406}, 10);
  other->setAllowMovement(false);
  other->setAllowRotation(false);
  run(w, 60);
  EXPECT_GT(empty->mass(), 0);
  EXPECT_GT(weightless->mass(), 0);
  EXPECT_EQ(frozen->position(), Vec2(500, 1426));
  EXPECT_EQ(held->position(), Vec2(600, 1426));
}

TEST(World, TypesChangeAtRunTime) {
  World w;
  addFloor(w);
  auto b = addBox(w, BodyType::Kinematic, {400, 1000}, 40, 40);
  run(w, 10);
  EXPECT_EQ(b->position(), Vec2(400, 1000));
  b->setType(BodyType::Dynamic);
  // The mass must follow from the shape as soon as the type changes, before any step: 40 · 40 ·
  // 2.7 · 0.001 = 4.32.
  EXPECT_NEAR(b->mass(), 40 * 40 * 2.7 * 0.001, 1e-9);
  run(w, 200);
  EXPECT_NEAR(b->position().y, 1416, 0.5);
  b->setType(BodyType::Static);
  b->setPosition({400, 600});
  run(w, 10);
  EXPECT_EQ(b->position(), Vec2(400, 600));
  b->setType(BodyType::Kinematic);
  b->setVelocity({60, 0});
  run(w, 60);
  // A kinematic body moves by its velocity alone: 60 px/s for one second takes it from 400 to 460,
  // with no fall.
  EXPECT_NEAR(b->position().x, 460, 1e-6);
}

TEST(World, GravitationalMassIsApartFromInertialMass) {
  World w;
  auto b = addBall(w, BodyType::Dynamic, {100, 100}, 10);
  b->setMass(100);
  b->setGravMass(46.5);
  run(w, 60);
  // Gravity pulls on one mass and the other resists, so the ball gains 2000 · 46.5 / 100 = 930 in
  // a second instead of 2000.
  EXPECT_NEAR(b->velocity().y, 2000 * 46.5 / 100, 1e-6);
  b->setGravMass(0);
  const Vec2 v = b->velocity();
  run(w, 10);
  // With no gravitational mass and no drag set nothing acts on the ball, so the velocity has to
  // match exactly.
  EXPECT_EQ(b->velocity(), v);
}

TEST(World, AStepIsRefusedFromInsideAListener) {
  World w;
  auto floor = addFloor(w);
  auto box = addBox(w, BodyType::Dynamic, {400, 1400}, 40, 40);
  auto boxType = CbType::create("box"), floorType = CbType::create("floor");
  box->cbTypes().add(boxType);
  floor->cbTypes().add(floorType);
  int calls = 0;
  w.addListener(InteractionListener::create(CbEvent::Ongoing, InteractionType::Collision, {boxType},
                                            {floorType}, [&](InteractionCallback& cb) {
                                              const auto before = cb.world->stepCount();
                                              cb.world->step(kDt);
                                              EXPECT_EQ(cb.world->stepCount(), before);
                                              ++calls;
                                            }));
  run(w, 30);
  // The checks inside the listener prove nothing unless it runs. The box falls 16 px first, about
  // 8 of the 30 steps, which leaves well over 10 steps in contact.
  EXPECT_GT(calls, 10);
}

TEST(World, DebugDrawingReachesTheSink) {
  struct Count : DebugDrawSink {
    int circles = 0, polygons = 0, segments = 0, points = 0;
    void drawCircle(Vec2, double, std::uint32_t) override { ++circles; }
    void drawPolygon(const std::vector<Vec2>&, std::uint32_t) override { ++polygons; }
    void drawSegment(Vec2, Vec2, std::uint32_t) override { ++segments; }
    void drawPoint(Vec2, std::uint32_t) override { ++points; }
  } sink;
  World w;
  addFloor(w);
  addBall(w, BodyType::Dynamic, {300, 1426}, 10);
  auto sensor = addBox(w, BodyType::Kinematic, {300, 1426}, 50, 50);
  // The sensor box surrounds the ball, so there is an overlap to draw without the ball being
  // pushed away.
  sensor->shapes()[0]->setSensorEnabled(true);
  run(w, 2);
  w.debugDraw(sink);
  EXPECT_EQ(sink.circles, 1);
  // The floor and the sensor box: sensors are drawn like solid shapes.
  EXPECT_EQ(sink.polygons, 2);
  EXPECT_GE(sink.segments, 2);  // angle mark, sensor arbiter, contact normals
  EXPECT_GE(sink.points, 6);    // origins, centres of mass, contact points
}

}  // namespace
}  // namespace platform::phys
