#pragma once
// A fresh program with a GPU stage and a bench (its view and equipment
// container) in which the mechanics module has started; and the smallest
// mechanics item: a display object owning one body.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "interfaces/IEABase.h"
#include "interfaces/IMechanics.h"
#include "mech/MechEngine.h"
#include "mech/command/InitPhysicsEngineCommand.h"
#include "mech/util/BodyUtil.h"
#include "utils/IIdentified.h"
#include "physics/PhysicsBridge.h"
#include "physics/data/AppStr.h"
#include "platform/core/Context.h"
#include "platform/display/Sprite.h"
#include "platform/runtime/AppFolders.h"
#include "platform/display/Stage.h"
#include "platform/phys/Body.h"
#include "platform/phys/Shape.h"
#include "platform/phys/World.h"

namespace mechtest {

class Item : public platform::display::Sprite,
             public interfaces::IEABase,
             public interfaces::IMechanics,
             public utils::IIdentified {
 public:
  // A w × h box of the engine's default material (density 1) centred at (x, y).
  static std::shared_ptr<Item> box(double x, double y, double w, double h,
                                   platform::phys::BodyType type = platform::phys::BodyType::Dynamic) {
    auto item = std::shared_ptr<Item>(new Item());
    item->body_ = platform::phys::Body::create(type, {x, y});
    item->body_->addShape(platform::phys::Shape::box(w, h));
    mech::BodyUtil::setView(*item->body_, item);
    return item;
  }
  std::shared_ptr<platform::phys::Body> body() const override { return body_; }
  std::string qualifiedClassName() const override { return kind; }
  void update() override { ++updates; }
  bool allowForceAnalysis() const override { return forceAnalysis; }

  int updates = 0;
  bool forceAnalysis = false;
  std::string kind = "cn.com.mirelo.mech.view::Box";

 private:
  std::shared_ptr<platform::phys::Body> body_;
};

class WorldFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::core::Context::current().reset();
    // The apparatus' texts come from the shipped language files.
    if (const char* app = std::getenv("LABBENCH_APP_DIR"))
      platform::runtime::AppFolders::instance().init(app, testing::TempDir() + "lb_world_fixture").ok();
    stage = platform::display::Stage::create(2048, 1536);
    physics::AppStr::gpuStage() = stage.get();
    benchView = platform::display::Sprite::create();
    equipment = platform::display::Sprite::create();
    benchView->addChild(equipment);
    stage->addChild(benchView);
    physics::PhysicsBridge::setBench(benchView, equipment);
    mech::InitPhysicsEngineCommand::run();
  }
  void TearDown() override { platform::core::Context::current().reset(); }
  mech::MechEngine& engine() { return mech::MechEngine::getInstance(); }
  platform::phys::World& world() { return engine().space(); }
  // Frames of the GPU stage.
  void frame(int n = 1) {
    for (int i = 0; i < n; ++i) stage->advanceTime(1000.0 / 60);
  }
  std::shared_ptr<Item> add(std::shared_ptr<Item> item) {
    world().addBody(item->body());
    return item;
  }

  std::shared_ptr<platform::display::Stage> stage;
  std::shared_ptr<platform::display::Sprite> benchView, equipment;
};

}  // namespace mechtest
