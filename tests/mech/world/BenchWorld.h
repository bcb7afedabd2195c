#pragma once
// A fresh program with the real bench (its view and mediator) on a GPU
// stage, the mechanics module started and the apparatus classes entered, and
// a counter of undo snapshots: for the commands that put apparatus on the
// bench.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "mech/MechEngine.h"
#include "mech/base/ItemBaseClasses.h"
#include "mech/base/MechBaseClasses.h"
#include "mech/command/InitPhysicsEngineCommand.h"
#include "mech/util/BodyUtil.h"
#include "mech/body/Box.h"
#include "physics/PhysicsBridge.h"
#include "physics/PhysicsFacade.h"
#include "physics/data/AppStr.h"
#include "physics/mediator/BodyMediator.h"
#include "physics/view/equipment/BodyView.h"
#include "physics/view/equipment/EquipmentShell.h"
#include "platform/core/Context.h"
#include "platform/display/Stage.h"
#include "platform/mvc/Mediator.h"
#include "platform/phys/Body.h"
#include "platform/phys/World.h"
#include "platform/runtime/AppFolders.h"

namespace mechtest {

// Counts the sends of one notification.
class SendCounter : public platform::mvc::Mediator {
 public:
  explicit SendCounter(std::string name) : Mediator("count:" + name), name_(std::move(name)) {}
  std::vector<std::string> listNotificationInterests() const override { return {name_}; }
  void handleNotification(const platform::mvc::Notification&) override { ++count; }
  int count = 0;

 private:
  std::string name_;
};

class BenchWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::core::Context::current().reset();
    // The material pictures come from the app folder.
    if (const char* app = std::getenv("LABBENCH_APP_DIR"))
      platform::runtime::AppFolders::instance().init(app, testing::TempDir() + "lb_bench_world").ok();
    stage = platform::display::Stage::create(2048, physics::AppStr::H());
    physics::AppStr::gpuStage() = stage.get();
    bench = physics::BodyView::create();
    stage->addChild(bench);
    auto& facade = physics::PhysicsFacade::getInstance();
    facade.registerMediator(std::make_shared<physics::BodyMediator>(bench));
    undo = std::make_shared<SendCounter>(physics::AppStr::UNDO_RESTORE_COMMAND);
    facade.registerMediator(undo);
    mech::MechBaseClasses::registerAll();
    mech::ItemBaseClasses::registerAll();
    mech::InitPhysicsEngineCommand::run();
  }
  void TearDown() override { platform::core::Context::current().reset(); }
  mech::MechEngine& engine() { return mech::MechEngine::getInstance(); }
  platform::phys::World& world() { return engine().space(); }
  void send(const std::string& name, platform::core::Body body = {}, const std::string& type = {}) {
    physics::PhysicsFacade::getInstance().sendNotification(name, std::move(body), type);
  }
  void frame(int n = 1) {
    for (int i = 0; i < n; ++i) stage->advanceTime(1000.0 / 60);
  }
  // A w × h box put on the bench at (x, y) without an undo step.
  std::shared_ptr<mech::Box> box(double x, double y, double w = 100, double h = 100) {
    auto b = mech::Box::create(0, 0, w, h);
    mech::BodyUtil::addBody(b, x, y, false);
    return b;
  }
  // The apparatus of the bench's shells, bottom first.
  std::vector<std::shared_ptr<platform::display::DisplayObject>> apparatus() const {
    std::vector<std::shared_ptr<platform::display::DisplayObject>> out;
    for (auto& s : bench->getEquipmentShellArray()) out.push_back(s->component());
    return out;
  }

  std::shared_ptr<platform::display::Stage> stage;
  std::shared_ptr<physics::BodyView> bench;
  std::shared_ptr<SendCounter> undo;
};

}  // namespace mechtest
