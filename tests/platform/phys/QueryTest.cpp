#include <gtest/gtest.h>

#include <cmath>

#include "platform/phys/PhysFixture.h"

namespace platform::phys {
namespace {

using test::addBall;
using test::addBox;

TEST(Query, BodiesUnderAPointIncludeSensorsAndFluidsInWorldOrder) {
  World w;
  auto floor = test::addFloor(w);
  auto box = addBox(w, BodyType::Dynamic, {500, 500}, 100, 100);
  auto sensor = addBox(w, BodyType::Kinematic, {520, 500}, 100, 100);
  sensor->shapes()[0]->setSensorEnabled(true);
  auto water = addBox(w, BodyType::Dynamic, {480, 500}, 100, 100);
  water->shapes()[0]->setFluidEnabled(true);
  auto ball = addBall(w, BodyType::Dynamic, {900, 500}, 20);
  auto hits = w.bodiesUnderPoint({500, 500});
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0], box);
  EXPECT_EQ(hits[1], sensor);
  EXPECT_EQ(hits[2], water);
  EXPECT_EQ(w.bodiesUnderPoint({1000, 1500}), std::vector<std::shared_ptr<Body>>{floor});
  EXPECT_TRUE(w.bodiesUnderPoint({700, 300}).empty());
  // A body moved between steps is found where it now is.
  ball->setPosition({100, 100});
  EXPECT_EQ(w.bodiesUnderPoint({105, 100}), std::vector<std::shared_ptr<Body>>{ball});
}

TEST(Query, BoxQueriesOverlappingOrWhollyInside) {
  World w;
  auto inside = addBox(w, BodyType::Static, {150, 150}, 40, 40);
  auto across = addBall(w, BodyType::Dynamic, {300, 150}, 30);
  auto corner = addBox(w, BodyType::Kinematic, {320, 320}, 40, 40);
  corner->setRotation(M_PI / 4);  // its bounding box reaches in, the shape does not
  auto outside = addBox(w, BodyType::Dynamic, {600, 600}, 40, 40);
  const Body::Bounds box{100, 100, 290, 290};
  auto overlap = w.bodiesInBox(box, false);
  ASSERT_EQ(overlap.size(), 2u);
  EXPECT_EQ(overlap[0], inside);
  EXPECT_EQ(overlap[1], across);
  auto within = w.bodiesInBox(box, true);
  EXPECT_EQ(within, std::vector<std::shared_ptr<Body>>{inside});
}

TEST(Query, RayCastFindsTheClosestHitWithItsNormal) {
  World w;
  addBox(w, BodyType::Static, {500, 100}, 100, 100);
  auto near = addBox(w, BodyType::Dynamic, {300, 100}, 100, 100);
  auto mirror = addBox(w, BodyType::Kinematic, {300, 400}, 100, 100);
  mirror->shapes()[0]->setSensorEnabled(true);
  auto hit = w.rayCast({0, 100}, {2, 0});
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->body, near.get());
  EXPECT_NEAR(hit->distance, 250, 1e-9);
  EXPECT_NEAR(hit->normal.x, -1, 1e-9);
  EXPECT_FALSE(hit->leaving);
  auto sensorHit = w.rayCast({300, 1000}, {0, -1});
  ASSERT_TRUE(sensorHit.has_value());  // sensors are hit too
  EXPECT_EQ(sensorHit->body, mirror.get());
  EXPECT_NEAR(sensorHit->distance, 550, 1e-9);
  EXPECT_FALSE(w.rayCast({0, 100}, {0, 1}, false, 500).has_value());
  EXPECT_FALSE(w.rayCast({0, 100}, {0, 0}).has_value());
}

TEST(Query, RayCastInnerReportsWhereTheRayLeavesAShape) {
  World w;
  auto glass = addBall(w, BodyType::Kinematic, {300, 300}, 100);
  addBox(w, BodyType::Static, {600, 300}, 20, 200);
  // Starting at the centre: without `inner` the first hit is the wall beyond.
  auto plain = w.rayCast({300, 300}, {1, 0});
  ASSERT_TRUE(plain.has_value());
  EXPECT_NEAR(plain->distance, 290, 1e-9);
  auto out = w.rayCast({300, 300}, {1, 0}, true);
  ASSERT_TRUE(out.has_value());
  EXPECT_EQ(out->body, glass.get());
  EXPECT_TRUE(out->leaving);
  EXPECT_NEAR(out->distance, 100, 1e-6);
  EXPECT_NEAR(out->point.x, 400, 1e-6);
  EXPECT_NEAR(out->normal.x, -1, 1e-6);  // back towards the side the ray comes from
}

TEST(Query, RayCastTreatsAShapeOfSeveralPiecesAsOne) {
  World w;
  // An L of two pieces: the ray starts in the upright and runs on through the foot.
  auto l = Body::create(BodyType::Static, {0, 0});
  l->addShape(
      Shape::pieces({{{0, 0}, {30, 0}, {30, 80}, {0, 80}}, {{30, 50}, {80, 50}, {80, 80}, {30, 80}}}));
  w.addBody(l);
  auto out = w.rayCast({10, 60}, {1, 0}, true);
  ASSERT_TRUE(out.has_value());
  EXPECT_TRUE(out->leaving);
  EXPECT_NEAR(out->point.x, 80, 1e-6);
  EXPECT_NEAR(out->distance, 70, 1e-5);
  // From outside, the first edge met is the entry; the joint between the pieces is no surface.
  auto in = w.rayCast({-50, 60}, {1, 0}, true);
  ASSERT_TRUE(in.has_value());
  EXPECT_FALSE(in->leaving);
  EXPECT_NEAR(in->distance, 50, 1e-9);
  EXPECT_FALSE(w.rayCast({10, 60}, {1, 0}, false).has_value());
}

}  // namespace
}  // namespace platform::phys
