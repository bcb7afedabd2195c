/*
 * Checks what starting the mechanics module leaves behind, on a bench that the fixture has already
 * started once. One test runs the start command again and compares addresses and counts taken
 * beforehand, so anything created or registered twice shows up. The other walks the display
 * children by index, from the bottom layer to the top, since that order decides what is drawn over
 * what and what a touch reaches.
 */
#include <gtest/gtest.h>

#include "mech/manager/ForceAnalysisDraw.h"
#include "mech/manager/MechViewSyncManager.h"
#include "mech/model/MechProxy.h"
#include "mech/body/Platform.h"
#include "mech/world/WorldFixture.h"
#include "physics/PhysicsFacade.h"
#include "platform/display/Quad.h"

using namespace mechtest;

namespace {
class ModuleStartTest : public WorldFixture {};
}  // namespace

TEST_F(ModuleStartTest, RunTwiceLeavesOneWorldOneLoopAndOneSetOfRegistrations) {
  auto& facade = physics::PhysicsFacade::getInstance();
  auto proxy = facade.retrieveProxy<mech::MechProxy>("mechProxy");
  ASSERT_TRUE(proxy);
  EXPECT_EQ(proxy->getMech(), &engine());
  // The address is kept, so the later check is for the same world and not merely an equal one.
  auto* space = &world();
  auto loop = engine().viewSync;
  const auto bodies = world().bodies().size();
  const auto children = equipment->numChildren();

  mech::InitPhysicsEngineCommand::run();
  EXPECT_EQ(facade.retrieveProxy("mechProxy"), proxy);
  EXPECT_EQ(&world(), space);
  EXPECT_EQ(engine().viewSync, loop);
  EXPECT_EQ(world().bodies().size(), bodies);
  EXPECT_EQ(bodies, 4u);  // the walls
  EXPECT_EQ(equipment->numChildren(), children);
  // One frame steps once.
  frame();
  // A second loop registered by the repeated start would step the world again in the same frame
  // and give 2.
  EXPECT_EQ(world().stepCount(), 1u);
  EXPECT_TRUE(facade.hasCommand("showDebugDrawCommand"));
}

TEST_F(ModuleStartTest, TheBenchHoldsTheTouchQuadTheFloorThenApparatusAndTheOverlayOnTop) {
  ASSERT_EQ(equipment->numChildren(), 3);
  auto quad = std::dynamic_pointer_cast<platform::display::Quad>(equipment->getChildAt(0));
  ASSERT_TRUE(quad);
  // Invisible through its alpha, not through its visible flag, and still found by the hit test
  // below.
  EXPECT_EQ(quad->alpha(), 0);
  EXPECT_EQ(quad->width(), 2048);
  EXPECT_EQ(quad->height(), physics::AppStr::H());
  EXPECT_TRUE(quad->touchable());
  EXPECT_EQ(equipment->getChildAt(1), engine().floorPicture());
  EXPECT_NEAR(engine().floorPicture()->getBounds(nullptr).y, physics::AppStr::H() - 100, 1e-9);
  EXPECT_EQ(equipment->getChildAt(2), engine().airResistanceMarker()) << "hidden while air resistance is off";
  // A touch on empty bench space lands on the quad, so it reaches the tools.
  EXPECT_EQ(stage->hitTest({1000, 300}, true), quad.get());
  // The overlay is the last child of the bench view, outside the equipment layer, and takes no
  // touches, so it covers the apparatus without blocking the tools.
  auto overlay = engine().viewSync->overlay();
  EXPECT_EQ(benchView->getChildAt(benchView->numChildren() - 1), overlay);
  EXPECT_FALSE(overlay->touchable());
}
