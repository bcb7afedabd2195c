/*
 * Drives the engine through single steps and whole frames and reads back its clock, gravity,
 * walls, drag and debug drawing. Most checks compare the world's state with the engine's own
 * settings, because a setting can change the one and leave the other alone, as device gravity
 * does. Sensor readings and notifications take effect without a frame, while the clock and the
 * bodies move only with steps. The start values checked first are the base from which the other
 * tests depart.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "mech/manager/DebugDrawView.h"
#include "mech/model/MechProxy.h"
#include "mech/model/MechStr.h"
#include "mech/body/Platform.h"
#include "mech/world/WorldFixture.h"
#include "physics/PhysicsFacade.h"
#include "platform/runtime/RuntimeServices.h"
#include "platform/runtime/ScriptedAccelerometer.h"

using namespace mechtest;
using platform::phys::Vec2;

namespace {
class MechEngineTest : public WorldFixture {};
}  // namespace

TEST_F(MechEngineTest, StartsPlayingWithDefaultGravityAndEverythingOff) {
  EXPECT_TRUE(engine().play());
  EXPECT_EQ(world().gravity(), Vec2(0, 2000));
  EXPECT_EQ(engine().gravity, Vec2(0, 2000));
  EXPECT_FALSE(engine().getWorldDragEnabled());
  EXPECT_EQ(world().linearDrag(), 0);
  EXPECT_FALSE(engine().getEnabledForceAnalysis());
  EXPECT_FALSE(engine().enabledDeviceGravity());
  EXPECT_EQ(engine().getTimer(), 0);
  // One sixtieth of a second. The comparison is exact, so the step has to be this very double.
  EXPECT_EQ(engine().timeStep, 0.016666666666666666);
  EXPECT_EQ(engine().velocityIterations, 40u);
  EXPECT_EQ(engine().positionIterations, 40u);
}

TEST_F(MechEngineTest, ClockCountsTwentyMillisecondsAStepLandingLowForSomeCounts) {
  struct Case {
    int steps;
    double ms;
  };
  // The steps add up over the cases, so the counts in the list must rise: the case of 6 runs only
  // one step more after the case of 5.
  int done = 0;
  for (Case c : {Case{0, 0}, {5, 99}, {6, 120}, {10, 199}, {50, 1000}}) {
    for (; done < c.steps; ++done) engine().update();
    // Five steps of 20 ms would make 100, but the clock reads 99, and ten read 199. The comparison
    // is exact, so a clock that rounds to the nearest value fails here.
    EXPECT_EQ(engine().getTimer(), c.ms) << c.steps << " steps";
  }
}

TEST_F(MechEngineTest, PausedTheClockStandsStillAndNoWorldTimeChangeIsSent) {
  int sent = 0;
  stage->addEventListener(mech::MechStr::WORLD_TIME_CHANGE, [&](auto&) { ++sent; });
  frame(5);
  EXPECT_EQ(sent, 5);
  EXPECT_EQ(engine().getTimer(), 99);
  engine().setPlay(false);
  // Frames go on while paused, but none of the ten may step the world, move the clock or send the
  // event.
  frame(10);
  EXPECT_EQ(sent, 5);
  EXPECT_EQ(engine().getTimer(), 99);
  EXPECT_EQ(world().stepCount(), 5u);
}

TEST_F(MechEngineTest, WallsEncloseTheStageWithTheFloorTopAboveItsBottomEdge) {
  const double H = physics::AppStr::H();
  ASSERT_EQ(engine().walls().size(), 4u);
  struct Edge {
    double minX, minY, maxX, maxY;
  };
  // floor, ceiling, left, right
  Edge expected[4] = {
      {-1000, H - 100, 3048, H + 900}, {-1000, -1000, 3048, 0}, {-1000, 0, 0, H}, {2048, 0, 3048, H}};
  for (int i = 0; i < 4; ++i) {
    auto b = engine().walls()[i]->body();
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->isKinematic());
    auto box = b->bounds();
    // The floor and ceiling stick out 1000 beyond the 2048 wide stage on both sides, from −1000 to
    // 3048, and so close the corners. The side walls run from 0 to H and overlap the floor by 100.
    EXPECT_NEAR(box.minX, expected[i].minX, 1e-6) << i;
    EXPECT_NEAR(box.minY, expected[i].minY, 1e-6) << i;
    EXPECT_NEAR(box.maxX, expected[i].maxX, 1e-6) << i;
    EXPECT_NEAR(box.maxY, expected[i].maxY, 1e-6) << i;
    // The walls' group is bit 15 alone and their mask is every other bit, so the mask leaves out
    // the walls' own group.
    EXPECT_EQ(b->shapes().front()->filter().collisionGroup, 1u << 15);
    EXPECT_EQ(b->shapes().front()->filter().collisionMask, ~(1u << 15));
  }
}

TEST_F(MechEngineTest, ABoxComesToRestWithItsBottomOnTheFloorLine) {
  const double floorTop = physics::AppStr::H() - 100;
  std::vector<std::shared_ptr<Item>> items;  // the bench owns its apparatus
  // The starting heights differ, 330, 402.4 and 480, so the boxes fall different distances and
  // still have to end on the same line.
  for (double x : {300.0, 1024.0, 1800.0}) items.push_back(add(Item::box(x, 300 + x / 10, 120, 80)));
  // At one step of 1/60 s a frame this is 6 s of world time, enough to fall and settle.
  frame(360);
  for (const auto& b : world().bodies()) {
    // The walls are in the same list but kinematic, so they are passed over.
    if (!b->isDynamic()) continue;
    EXPECT_NEAR(b->bounds().maxY, floorTop, 0.5);
    EXPECT_NEAR(b->velocity().length(), 0, 1);
    // The view stands on its body.
    auto view = mech::BodyUtil::getView(*b);
    ASSERT_TRUE(view);
    EXPECT_DOUBLE_EQ(view->y(), b->position().y);
  }
}

TEST_F(MechEngineTest, AirFrictionFollowsTheAngularDrag) {
  // The bench's badge stands exactly while air resistance is on.
  auto marker = engine().airResistanceMarker();
  ASSERT_TRUE(marker);
  EXPECT_FALSE(marker->visible());
  EXPECT_FALSE(marker->touchable());
  engine().setWorldDragEnabled(true);
  // One switch sets both drags to 0.1.
  EXPECT_EQ(world().linearDrag(), 0.1);
  EXPECT_EQ(world().angularDrag(), 0.1);
  EXPECT_TRUE(engine().getWorldDragEnabled());
  EXPECT_TRUE(marker->visible());
  engine().setWorldDragEnabled(!engine().getWorldDragEnabled());
  EXPECT_EQ(world().linearDrag(), 0);
  EXPECT_FALSE(engine().getWorldDragEnabled());
  EXPECT_FALSE(marker->visible());
  // The F3 key's notification toggles it too.
  physics::PhysicsFacade::getInstance().sendNotification("enabledWorldDrag");
  EXPECT_TRUE(marker->visible());
}

TEST_F(MechEngineTest, DeviceGravityFollowsTheSensorAndGivesBackTheGravitySavedWhenItCameOn) {
  auto sensor = std::make_unique<platform::runtime::ScriptedAccelerometer>();
  // RuntimeServices owns the sensor after the move; this pointer is kept to feed it readings.
  auto* acc = sensor.get();
  platform::runtime::RuntimeServices::instance().setAccelerometer(std::move(sensor));

  world().setGravity({0, 1500});  // the gravity slider, before device gravity
  engine().setEnabledDeviceGravity(true);
  acc->push({0.5, 0.25, 0});
  acc->update();
  // A reading is scaled by 2000 and its x is negated: 0.5 gives −1000 and 0.25 gives 500. In the
  // next one −0.1 gives 200 and 1 gives 2000.
  EXPECT_EQ(world().gravity(), Vec2(-1000, 500));
  // This value lasts only until the next reading overwrites it, and it is not what gets saved.
  world().setGravity({0, 3000});  // the slider moved while the device rules
  acc->push({-0.1, 1, 0});
  acc->update();
  EXPECT_EQ(world().gravity(), Vec2(200, 2000));
  // Switching on again replaces the listener (one reading, one change).
  engine().setEnabledDeviceGravity(true);
  acc->push({0, 0.5, 0});
  acc->update();
  EXPECT_EQ(world().gravity(), Vec2(0, 1000));
  EXPECT_EQ(engine().gravity, Vec2(0, 2000));  // the user's choice is never touched

  engine().setEnabledDeviceGravity(false);
  // The second "on" saved the device-driven value of that moment.
  EXPECT_EQ(world().gravity(), Vec2(200, 2000));
  // With the listener gone, the reading pushed next, which would have given (−2000, 2000), has no
  // effect.
  EXPECT_FALSE(acc->hasListener());
  acc->push({1, 1, 0});
  acc->update();
  EXPECT_EQ(world().gravity(), Vec2(200, 2000));
}

TEST_F(MechEngineTest, DeviceGravityWithoutSensorChangesNothingAndOffWithoutOnGivesTheDefault) {
  platform::runtime::RuntimeServices::instance().setAccelerometer(nullptr);
  world().setGravity({0, 2500});
  engine().setEnabledDeviceGravity(true);
  frame(3);
  EXPECT_EQ(world().gravity(), Vec2(0, 2500));
  engine().setEnabledDeviceGravity(false);
  EXPECT_EQ(world().gravity(), Vec2(0, 2500));

  // A fresh context gives an engine that has saved no gravity yet. It is fetched through
  // getInstance() from here on, since the earlier one belonged to the old context.
  platform::core::Context::current().reset();
  mech::MechEngine::getInstance().init();
  mech::MechEngine::getInstance().space().setGravity({0, 900});
  mech::MechEngine::getInstance().setEnabledDeviceGravity(false);
  // With nothing saved, switching off writes the default 2000 over the 900 set just before.
  EXPECT_EQ(mech::MechEngine::getInstance().space().gravity(), Vec2(0, 2000));
}

TEST_F(MechEngineTest, DebugDrawingIsRedrawnAfterEachStepOnlyWhileShown) {
  auto item = add(Item::box(1024, 600, 100, 100));
  frame();
  // The frame above stepped the world, yet nothing was drawn, since the view is not on the stage.
  EXPECT_TRUE(engine().debugDraw->graphics().meshes().empty());
  physics::PhysicsFacade::getInstance().sendNotification("showDebugDrawCommand");
  ASSERT_EQ(engine().debugDraw->parent(), stage.get());
  EXPECT_EQ(stage->getChildIndex(engine().debugDraw.get()), stage->numChildren() - 1);
  // The meshes are there without a frame in between, so showing the view also draws it at once.
  EXPECT_FALSE(engine().debugDraw->graphics().meshes().empty());
  // With true the view stays shown, even though it already was; without an argument, as in the
  // next call, the notification toggles it.
  physics::PhysicsFacade::getInstance().sendNotification("showDebugDrawCommand", true);
  EXPECT_EQ(engine().debugDraw->parent(), stage.get());
  physics::PhysicsFacade::getInstance().sendNotification("showDebugDrawCommand");
  EXPECT_EQ(engine().debugDraw->parent(), nullptr);
}
