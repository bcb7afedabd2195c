/*
 * Checks how the engine sets up the bench's walls, then drops two circles, one of them in the
 * walls' interaction group, to show that members of that group do not collide with each other.
 */
#include <gtest/gtest.h>

#include "mech/model/MechInteractionGroup.h"
#include "mech/tools/ToolFixture.h"
#include "mech/body/Circle.h"
#include "mech/body/Platform.h"
#include "platform/phys/Body.h"

using namespace mechtest;

namespace {
class PlatformTest : public ToolFixture {};
}  // namespace

TEST_F(PlatformTest, TheWallsArePlatformsInTheWallGroup) {
  const double W = physics::AppStr::W, H = physics::AppStr::H();
  ASSERT_EQ(engine().walls().size(), 4u);
  auto& floor = engine().walls()[0];
  // The centre lies 500 below the floor's top at H - 100.
  EXPECT_EQ(floor->body()->position(), (platform::phys::Vec2{W / 2, H + 400}));
  EXPECT_FALSE(floor->allowDrag() || floor->allowMove() || floor->allowSlice());
  for (auto& wall : engine().walls()) {
    EXPECT_TRUE(wall->body()->isKinematic());
    EXPECT_EQ(wall->body()->group(), mech::MechInteractionGroup::WALL_GROUP());
    EXPECT_EQ(wall->body()->shapes().at(0)->filter().collisionGroup, 1u << 15);
  }
  // The floor strip starts at 0 and reaches at least W + 2000 to the right.
  auto strip = engine().floorPicture()->getBounds(nullptr);
  EXPECT_EQ(strip.x, 0);
  EXPECT_GE(strip.width, W + 2000);
  EXPECT_NEAR(strip.y, H - 100, 1e-9);
}

TEST_F(PlatformTest, AMemberOfTheWallGroupFallsThroughTheFloor) {
  auto resting = mech::Circle::create(0, 0, 40), ghost = mech::Circle::create(0, 0, 40);
  BenchDouble::put(resting, 600, physics::AppStr::H() - 300);
  BenchDouble::put(ghost, 1200, physics::AppStr::H() - 300);
  // Group membership is the only difference in set-up between the circles, apart from their x.
  ghost->body()->setGroup(mech::MechInteractionGroup::WALL_GROUP());
  frame(120);
  // A circle of radius 40 rests 40 above the floor's top: H - 100 - 40 = H - 140.
  EXPECT_NEAR(resting->body()->position().y, physics::AppStr::H() - 140, 2);
  EXPECT_GT(ghost->body()->position().y, physics::AppStr::H() + 200);
}
