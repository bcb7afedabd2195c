#pragma once
// A program that starts up for real: the built application folder, a GPU
// stage, a manual clock driving the timer queue and the juggler, and the
// resource manager's preload pumped until it completes.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "../ShellFixture.h"
#include "GpuMain.h"
#include "physics/data/AppStr.h"
#include "physics/manager/RManager.h"
#include "physics/mediator/BodyMediator.h"
#include "physics/mediator/GpuMainMediator.h"
#include "physics/model/PhysicsDataProxy.h"
#include "physics/view/equipment/BenchScene.h"
#include "physics/utils/OS.h"
#include "platform/core/Clock.h"
#include "platform/core/Context.h"
#include "platform/core/TimerQueue.h"
#include "platform/display/Juggler.h"
#include "platform/display/Stage.h"

class StartUpFixture : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    physics::OS::reset();
    auto& ctx = platform::core::Context::current();
    clock = std::make_shared<platform::core::ManualClock>();
    timers = &ctx.put<platform::core::TimerQueue>(std::make_shared<platform::core::TimerQueue>(*clock));
    stage = platform::display::Stage::create();
    stage->setStageSize(physics::AppStr::W, physics::AppStr::H());
    physics::AppStr::gpuStage() = stage.get();
  }
  void TearDown() override {
    gpuMain.reset();
    ShellFixture::TearDown();
    physics::OS::reset();
  }
  // One frame of the given length.
  void advance(double ms) {
    clock->advance(ms);
    timers->update();
    platform::display::Juggler::instance().advanceTime(ms / 1000);
  }
  // Makes the GPU root on the stage and runs frames until start-up is done.
  void startUp() {
    gpuMain = physics::GpuMain::create(physics::RManager::getInstance());
    stage->addChild(gpuMain);
    for (int frame = 0; frame < 2000 && !gpuMain->initialised(); ++frame) advance(16);
    ASSERT_TRUE(gpuMain->initialised()) << "the preload never completed";
  }
  // Adds every item of the built-in catalogue to the bench as a new item,
  // eight a row and four rows deep; `afterEach` runs after each add.
  // Returns how many were placed; `listed` counts what the catalogue names.
  int addEveryCatalogueItem(physics::BodyMediator& bench, int* listed = nullptr,
                            const std::function<void()>& afterEach = {}) {
    auto catalogue = physics::PhysicsDataProxy::EXPERIMENT_XML();
    int placed = 0;
    for (auto item : catalogue->child("root").child("menu").children()) {
      const std::string cls = item.attribute("definitionName").value();
      if (listed) ++*listed;
      physics::BenchScene::AddOptions options;
      options.footholdGlobalPoint =
          physics::BenchScene::Point{200.0 + (placed % 8) * 220, 300.0 + (placed / 8 % 4) * 250};
      options.dragDistance = 10;
      options.isCreateNew = true;
      options.playSound = false;
      SCOPED_TRACE(cls);
      if (bench.addEquipmentShell(cls, options)) ++placed;
      if (afterEach) afterEach();
    }
    return placed;
  }

  std::shared_ptr<platform::core::ManualClock> clock;
  platform::core::TimerQueue* timers = nullptr;
  std::shared_ptr<platform::display::Stage> stage;
  std::shared_ptr<physics::GpuMain> gpuMain;
};
