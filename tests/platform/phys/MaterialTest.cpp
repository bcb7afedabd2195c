#include <gtest/gtest.h>

#include "platform/phys/Material.h"
#include "platform/phys/PhysFixture.h"

namespace platform::phys {
namespace {

using test::addBall;
using test::addBox;
using test::run;

TEST(Material, FixedTablesAndNames) {
  EXPECT_EQ(Material::defaults(), (Material{0, 1, 2, 1, 0.001}));
  EXPECT_EQ(Material::rope(), (Material{0, 0.1, 0.2, 10, 0.02}));
  EXPECT_EQ(Material::al(), (Material{0.3, 0.5, 0.6, 2.7, 0.001}));
  for (const char* n : {"glassMaterial", "iceMaterial", "rubberMaterial", "sandMaterial", "steelMaterial",
                        "woodMaterial", "ropeMaterial", "alMaterial"})
    EXPECT_TRUE(Material::byName(n).has_value()) << n;
  EXPECT_FALSE(Material::byName("paperMaterial").has_value());
  EXPECT_EQ(*Material::byName("steelMaterial"), Material::steel());
  EXPECT_DOUBLE_EQ(Material::steel().density, 7.8);
}

TEST(Material, CombinationRules) {
  EXPECT_DOUBLE_EQ(World::combineFriction(0.5, 0.2), std::sqrt(0.1));
  EXPECT_DOUBLE_EQ(World::combineFriction(0, 2), 0);
  EXPECT_DOUBLE_EQ(World::combineElasticity(0.3, 1), 1);
  EXPECT_DOUBLE_EQ(World::kSlipSpeed, 1.0);
}

// How high a ball of the material bounces back when dropped 400 px onto a
// floor of the same material.
double bounceHeight(const Material& m) {
  World w;
  addBox(w, BodyType::Static, {1024, 1500}, 2000, 100, m);
  auto ball = addBall(w, BodyType::Dynamic, {1024, 1030}, 20, m);
  double top = 2000;
  bool struck = false;
  for (int i = 0; i < 120; ++i) {
    run(w, 1);
    struck = struck || ball->velocity().y < 0;
    if (struck) top = std::min(top, ball->position().y);
  }
  return struck ? 1430 - top : 0;
}

// How far a box of the material slides on the material when launched at 600 px/s.
double slideDistance(const Material& m) {
  World w;
  addBox(w, BodyType::Static, {1024, 1500}, 4000, 100, m);
  auto box = addBox(w, BodyType::Dynamic, {100, 1430.5}, 40, 40, m);
  run(w, 10);
  box->setVelocity({600, 0});
  run(w, 240);
  return box->position().x - 100;
}

TEST(Material, PresetsBehaveLikeTheirMaterials) {
  const double rubber = bounceHeight(Material::rubber()), steel = bounceHeight(Material::steel()),
               wood = bounceHeight(Material::wood()), sand = bounceHeight(Material::sand());
  EXPECT_GT(rubber, steel);
  EXPECT_GT(steel, wood);
  EXPECT_LT(sand, 5);
  EXPECT_GT(rubber, 200);
  const double ice = slideDistance(Material::ice()), glass = slideDistance(Material::glass()),
               sandSlide = slideDistance(Material::sand());
  EXPECT_GT(ice, 2 * glass);
  EXPECT_GT(glass, sandSlide);
  EXPECT_GT(Material::steel().density, Material::glass().density);
  EXPECT_LT(Material::wood().density, 1);
  EXPECT_LT(Material::ice().density, 1);
}

// A box on a slope of angle θ holds while tan θ is below the static
// friction, and once moving it slides on with dynamic friction below tan θ.
TEST(Material, StaticFrictionHoldsWhereDynamicFrictionWouldSlide) {
  const Material m{0, 0.3, 0.6, 1, 0};  // combined with itself: the same numbers
  const double theta = std::atan(0.45);
  World w;
  w.setGravity(Vec2{0, 2000}.rotated(-theta));  // tilting gravity is tilting the slope
  addBox(w, BodyType::Static, {1024, 1500}, 4000, 100, m);
  auto box = addBox(w, BodyType::Dynamic, {1000, 1430.5}, 40, 40, m);  // resting from the start
  run(w, 120);
  EXPECT_LT(std::fabs(box->velocity().x), 2.0);
  const double x0 = box->position().x;
  run(w, 60);
  EXPECT_NEAR(box->position().x, x0, 2.0);
  box->setVelocity({100, 0});  // set it sliding down: it speeds up, since 0.3 < 0.45
  run(w, 60);
  EXPECT_GT(box->velocity().x, 200);
}

// The two surfaces' rolling levers combine by their geometric mean: a ball
// with none rolls on over any floor, one that has some is stopped, the
// sooner the rougher the floor.
TEST(Material, RollingFrictionStopsARollingBall) {
  auto roll = [](double ballLever, double floorLever) {
    World w;
    Material floor = Material::glass();
    floor.rollingFriction = floorLever;
    addBox(w, BodyType::Static, {1024, 1500}, 8000, 100, floor);
    auto ball = addBall(w, BodyType::Dynamic, {100, 1430}, 20, Material{0, 0.5, 0.6, 1, ballLever});
    run(w, 10);
    ball->setVelocity({300, 0});
    ball->setAngularVel(300.0 / 20);
    run(w, 300);
    return ball->velocity().x;
  };
  EXPECT_GT(roll(0, 0), 290);
  EXPECT_GT(roll(0, 2), 290);
  EXPECT_LT(roll(2, 2), 5);
  EXPECT_GT(roll(0.5, 0.5), roll(0.5, 2));
}

}  // namespace
}  // namespace platform::phys
