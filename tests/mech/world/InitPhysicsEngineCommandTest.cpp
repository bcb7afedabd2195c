#include <gtest/gtest.h>

#include "mech/manager/ForceAnalysisDraw.h"
#include "mech/manager/MechViewSyncManager.h"
#include "mech/model/MechProxy.h"
#include "mech/view/Platform.h"
#include "mech/world/WorldFixture.h"
#include "physics/PhysicsFacade.h"
#include "physics/automation/BodiesCommand.h"
#include "platform/display/Quad.h"
#include "platform/runtime/automation/AutomationServer.h"

using namespace mechtest;

namespace {
class ModuleStartTest : public WorldFixture {};
}  // namespace

TEST_F(ModuleStartTest, RunTwiceLeavesOneWorldOneLoopAndOneSetOfRegistrations) {
  auto& facade = physics::PhysicsFacade::getInstance();
  auto proxy = facade.retrieveProxy<mech::MechProxy>("mechProxy");
  ASSERT_TRUE(proxy);
  EXPECT_EQ(proxy->getMech(), &engine());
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
  EXPECT_EQ(world().stepCount(), 1u);
  EXPECT_TRUE(facade.hasCommand("showDebugDrawCommand"));
}

TEST_F(ModuleStartTest, TheBenchHoldsTheTouchQuadTheFloorThenApparatusAndTheOverlayOnTop) {
  ASSERT_EQ(equipment->numChildren(), 2);
  auto quad = std::dynamic_pointer_cast<platform::display::Quad>(equipment->getChildAt(0));
  ASSERT_TRUE(quad);
  EXPECT_EQ(quad->alpha(), 0);
  EXPECT_EQ(quad->width(), 2048);
  EXPECT_EQ(quad->height(), physics::AppStr::H);
  EXPECT_TRUE(quad->touchable());
  EXPECT_EQ(equipment->getChildAt(1), engine().floorPicture());
  EXPECT_NEAR(engine().floorPicture()->getBounds(nullptr).y, physics::AppStr::H - 100, 1e-9);
  // A touch on empty bench space lands on the quad, so it reaches the tools.
  EXPECT_EQ(stage->hitTest({1000, 300}, true), quad.get());
  auto overlay = engine().viewSync->overlay();
  EXPECT_EQ(benchView->getChildAt(benchView->numChildren() - 1), overlay);
  EXPECT_FALSE(overlay->touchable());
}

TEST_F(ModuleStartTest, BodiesAnswersEveryBodyOfTheWorld) {
  auto item = add(Item::box(700, 500, 60, 40));
  item->ID = "ITEM-1";
  item->body()->setVelocity({3, -4});
  auto list = physics::BodiesCommand::describe(world(), [](const platform::phys::Body& b) {
    physics::BodiesCommand::ViewNames n;
    auto view = mech::BodyUtil::getView(b);
    if (auto* e = dynamic_cast<interfaces::IEABase*>(view.get())) n.className = e->qualifiedClassName();
    if (auto* i = dynamic_cast<mech::IIdentified*>(view.get())) n.id = i->ID;
    return n;
  });
  ASSERT_EQ(list.size(), 5u);
  EXPECT_EQ(list[0]["class"], "cn.com.mirelo.mech.view::Platform");
  EXPECT_EQ(list[0]["type"], "kinematic");
  EXPECT_TRUE(list[0]["id"].is_null());
  const auto& e = list[4];
  EXPECT_EQ(e["class"], "cn.com.mirelo.mech.view::Box");
  EXPECT_EQ(e["id"], "ITEM-1");
  EXPECT_EQ(e["type"], "dynamic");
  EXPECT_EQ(e["x"], 700);
  EXPECT_EQ(e["y"], 500);
  EXPECT_EQ(e["vx"], 3);
  EXPECT_EQ(e["vy"], -4);
  EXPECT_EQ(e["w"], 0);
  EXPECT_NEAR(e["mass"].get<double>(), 2.4, 1e-9);
  EXPECT_TRUE(platform::runtime::automation::AutomationServer::instance().hasHandler("bodies"));
}
