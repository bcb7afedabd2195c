#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/phys/FluidForces.h"
#include "platform/phys/PhysFixture.h"

namespace platform::phys {
namespace {

using test::addBall;
using test::addBox;
using test::kDt;
using test::run;

// A tank: water 600 × 300 with its surface at y = 1000 on a bottom whose top is at y = 1300.
struct Tank {
  World w;
  std::shared_ptr<Body> water;
  explicit Tank(BodyType waterType = BodyType::Static, double viscosity = 1) {
    addBox(w, BodyType::Static, {1024, 1310}, 600, 20);
    water = addBox(w, waterType, {1024, 1150}, 600, 300, Material::defaults());
    Shape& s = *water->shapes()[0];
    s.setFluidEnabled(true);
    s.setFluidDensity(1);
    s.setViscosity(viscosity);
  }
  std::shared_ptr<Body> block(Vec2 at, double w, double h, double density, double angle = 0) {
    Material m = Material::defaults();
    m.density = density;
    auto b = Body::create(BodyType::Dynamic, at);
    b->addShape(Shape::box(w, h, {}, 0, m));
    b->setRotation(angle);
    this->w.addBody(b);
    return b;
  }
};

// The area of a body under water, as its fluid arbiters report it.
double submerged(const Body& b) {
  double a = 0;
  for (const Arbiter& arb : b.arbiters())
    if (arb.isFluid()) a += arb.overlapArea;
  return a;
}

TEST(FluidForces, BoxOfHalfTheWatersDensityFloatsHalfUnder) {
  Tank t;
  auto wood = t.block({900, 950}, 60, 60, 0.5);
  wood->setAllowRotation(false);
  run(t.w, 600);
  EXPECT_NEAR(submerged(*wood) / 3600, 0.5, 0.005);
  EXPECT_NEAR(wood->position().y - 30, 970, 0.5) << "top 30 px above the surface";
  EXPECT_LT(wood->velocity().length(), 1);
}

TEST(FluidForces, BoxTwiceAsDenseSinksToTheBottom) {
  Tank t;
  auto stone = t.block({1150, 950}, 60, 60, 2);
  stone->setAllowRotation(false);
  run(t.w, 600);
  EXPECT_NEAR(stone->position().y + 30, 1300, 0.5);
  // Fully under but for the contact slop (0.1 px) it sits into the bottom with.
  EXPECT_NEAR(submerged(*stone), 3600, 60 * 0.1 + 0.01);  // the slop exactly, give or take rounding
}

TEST(FluidForces, TiltedBlockTurnsFlatWithItsDensityUnder) {
  Tank t;
  auto block = t.block({1250, 950}, 80, 40, 0.7, 0.5);
  run(t.w, 900);
  const double angle = std::remainder(block->rotation(), std::numbers::pi);
  EXPECT_NEAR(angle, 0, 0.01);
  EXPECT_NEAR(submerged(*block) / 3200, 0.700, 0.005);
}

TEST(FluidForces, BallFloatsWithTheRightAreaUnder) {
  Tank t;
  Material m = Material::defaults();
  m.density = 0.25;
  auto ball = addBall(t.w, BodyType::Dynamic, {1024, 950}, 30, m);
  run(t.w, 900);
  const double disc = std::numbers::pi * 900;
  EXPECT_NEAR(submerged(*ball) / disc, 0.25, 0.005);
}

TEST(FluidForces, DragSlowsANeutralBodyAtThePinnedRate) {
  // Density 1 in water: no net vertical force, so only drag acts; fully under,
  // the speed relative to the water falls by e^(−kLinearDrag · viscosity · t).
  for (double viscosity : {1.0, 2.0}) {
    Tank t(BodyType::Static, viscosity);
    auto b = t.block({900, 1150}, 40, 40, 1);
    b->setAllowRotation(false);
    b->setVelocity({200, 0});
    run(t.w, 60);
    EXPECT_NEAR(b->velocity().x / 200, std::exp(-FluidForces::kLinearDrag * viscosity), 0.01) << viscosity;
    EXPECT_NEAR(b->position().y, 1150, 0.05) << "buoyancy balances the weight";
  }
}

TEST(FluidForces, TheWaterTakesTheOppositeImpulses) {
  // Free fall of a dynamic tank of water with a body in it: buoyancy and drag
  // between the two cancel, so their total momentum grows by gravity alone.
  World w;
  auto water = addBox(w, BodyType::Dynamic, {1024, 500}, 300, 300, Material::defaults());
  water->shapes()[0]->setFluidEnabled(true);
  water->setAllowRotation(false);
  auto b = addBox(w, BodyType::Dynamic, {1000, 450}, 40, 40, Material::defaults());
  b->setVelocity({150, -80});
  const int steps = 30;
  run(w, steps);
  const Vec2 p = water->velocity() * water->mass() + b->velocity() * b->mass();
  const double expected = (water->mass() + b->mass()) * 2000 * steps * kDt;
  EXPECT_NEAR(p.x, 150 * b->mass(), 1e-6 * expected);
  EXPECT_NEAR(p.y, -80 * b->mass() + expected, 1e-6 * expected);
  EXPECT_GT(water->velocity().x, 0) << "drag pulls the water along";
  EXPECT_LT(b->velocity().x, 150);
}

TEST(FluidForces, ArbitersReportTheExactOverlapOfEveryPiece) {
  World w;
  w.setGravity({0, 0});
  auto water = addBox(w, BodyType::Static, {1000, 1100}, 400, 200);  // surface at y = 1000
  water->shapes()[0]->setFluidEnabled(true);
  // An L of two pieces: a 100 × 20 bar with a 20 × 80 leg below its left end.
  auto l = Body::create(BodyType::Dynamic, {1000, 960});
  l->addShape(
      Shape::pieces({{{0, 0}, {100, 0}, {100, 20}, {0, 20}}, {{0, 20}, {20, 20}, {20, 100}, {0, 100}}}));
  w.addBody(l);
  auto ball = addBall(w, BodyType::Dynamic, {1100, 1000}, 10);
  w.step(kDt);
  // Leg: y 980..1060, 60 px under; bar: above the surface.
  EXPECT_NEAR(submerged(*l), 20 * 60, 1e-9);
  EXPECT_NEAR(submerged(*ball), std::numbers::pi * 100 / 2, 1e-9);
  for (const Arbiter& a : l->arbiters()) {
    if (!a.isFluid() || a.overlapArea == 0) continue;
    EXPECT_NEAR(a.overlapCentroid.x, 1010, 1e-9);
    EXPECT_NEAR(a.overlapCentroid.y, 1030, 1e-9);
  }
}

TEST(FluidForces, FluidListenersHearABodyEnterAndLeave) {
  Tank t;
  auto wet = CbType::create("wet");
  auto thing = CbType::create("thing");
  t.water->cbTypes().add(wet);
  int begins = 0, ends = 0;
  t.w.addListener(InteractionListener::create(CbEvent::Begin, InteractionType::Fluid, {wet}, {thing},
                                              [&](InteractionCallback&) { ++begins; }));
  t.w.addListener(InteractionListener::create(CbEvent::End, InteractionType::Fluid, {wet}, {thing},
                                              [&](InteractionCallback&) { ++ends; }));
  auto b = t.block({1024, 1000}, 40, 40, 0.5);  // floating as it starts: no bobbing out
  b->cbTypes().add(thing);
  run(t.w, 120);
  EXPECT_EQ(begins, 1);
  EXPECT_EQ(ends, 0);
  b->setPosition({1024, 500});
  b->setVelocity({0, 0});
  run(t.w, 2);
  EXPECT_EQ(begins, 1);
  EXPECT_EQ(ends, 1);
}

}  // namespace
}  // namespace platform::phys
