// Liquids: density and viscosity before and after the shape exists, the
// creation record, and light boxes floating while heavy ones sink.

#include <gtest/gtest.h>

#include "../world/WorldFixture.h"
#include "mech/base/FluidBase.h"
#include "mech/body/Box.h"

namespace {

// A liquid standing still: a static body of water, as a beaker holds it.
class Water : public mech::FluidBase {
 public:
  static std::shared_ptr<Water> make(double x, double y, double w, double h) {
    auto water = std::shared_ptr<Water>(new Water());
    water->setX(x);
    water->setY(y);
    water->_width = w;
    water->_height = h;
    return water;
  }

 protected:
  void defineBody() override { _bodyType = platform::phys::BodyType::Static; }
};

class FluidBaseTest : public mechtest::WorldFixture {
 protected:
  std::shared_ptr<mech::Box> block(double x, double y, double density) {
    auto b = mech::Box::create(x, y, 40, 40);
    platform::phys::Material m;
    m.density = density;
    b->_material = m;
    b->init();
    return b;
  }
};

TEST_F(FluidBaseTest, DensityAndViscosityWaitForTheShape) {
  auto water = Water::make(1000, 800, 400, 200);
  EXPECT_EQ(water->density(), 0);
  EXPECT_EQ(water->viscosity(), 0);
  water->setDensity(1.2);
  water->setViscosity(3);
  water->setMinDensity(0.7);
  water->setMaxDensity(13.6);
  water->init();
  ASSERT_TRUE(water->body());
  auto shape = water->body()->shapes().front();
  EXPECT_TRUE(shape->fluidEnabled());
  EXPECT_EQ(water->density(), 1.2);
  EXPECT_EQ(water->viscosity(), 3);
  EXPECT_EQ(water->originalVo()->fluidDensity, 1.2);  // what the popup's Reset goes back to
  water->setDensity(0.9);
  EXPECT_EQ(shape->fluidDensity(), 0.9);
  EXPECT_EQ(water->minDensity(), 0.7);
  EXPECT_EQ(water->maxDensity(), 13.6);
}

TEST_F(FluidBaseTest, ALightBoxFloatsAHeavyOneSinks) {
  auto water = Water::make(1000, 800, 600, 400);  // surface at y = 600
  water->init();
  auto light = block(900, 620, 0.5), heavy = block(1100, 620, 3);
  for (int i = 0; i < 360; ++i) world().step(1.0 / 60);
  // Half of a box of density 0.5 stands out of water of density 1.
  EXPECT_NEAR(light->body()->position().y, 600, 6);
  EXPECT_LT(std::abs(light->body()->velocity().y), 20);
  EXPECT_GT(heavy->body()->position().y, 1000) << "sunk through the liquid";
}

}  // namespace
