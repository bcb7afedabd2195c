#pragma once
// A fresh program with the shell's pictures, a manual clock for timers, a
// root sprite that stands for the stage (2048 × H, origin at the top left)
// with the GPU root's under-level and top-level layers, a recorder of the
// notifications the toolbox sends, and fingers that touch whatever lies
// under a stage point.

#include <gtest/gtest.h>

#include <cmath>

#include "assets/EmbeddedAssets.h"
#include "mech/base/MechBaseClasses.h"
#include "physics/PhysicsFacade.h"
#include "physics/ShellFixture.h"
#include "physics/data/AppStr.h"
#include "physics/manager/RManagerImpl.h"
#include "physics/manager/TextureStr.h"
#include "platform/core/Clock.h"
#include "platform/core/TimerQueue.h"
#include "platform/display/Juggler.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/TouchEvent.h"
#include "platform/mvc/Mediator.h"

namespace toolbox_test {

struct Recorder : platform::mvc::Mediator {
  Recorder() : Mediator("toolboxRecorder") {}
  std::vector<std::string> listNotificationInterests() const override {
    return {physics::AppStr::ADD_EQUIPMENT_TO_EQUIPMENT_SHELL};
  }
  void handleNotification(const platform::mvc::Notification& n) override {
    bodies.push_back(n.getBody().value());
  }
  std::vector<platform::core::Value> bodies;
};

class ToolboxFixture : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    auto& ctx = platform::core::Context::current();
    clock = std::make_shared<platform::core::ManualClock>();
    timers = &ctx.put<platform::core::TimerQueue>(std::make_shared<platform::core::TimerQueue>(*clock));
    manager = std::make_shared<physics::RManagerImpl>();
    ctx.put<physics::IRManager>(manager);
    manager->addTextureAtlas(physics::TextureStr::TEXTURE_ATLAS1,
                             physics::Picture::file(appDir + "/assets/texture_atlas1.png"),
                             *assets::EmbeddedAssets::atlasDescriptor("texture_atlas1"));
    mech::MechBaseClasses::registerAll();  // one apparatus class the registry can make
    // The toolbox sends through Facade::current(): the program's facade is
    // made and installed before it, as at start-up.
    auto& facade = physics::PhysicsFacade::getInstance();
    recorder = std::make_shared<Recorder>();
    facade.registerMediator(recorder);
    root = platform::display::Sprite::create();
    under = platform::display::Sprite::create();
    top = platform::display::Sprite::create();
    root->addChild(under);
    root->addChild(top);
    // The full-stage surface under the empty bench.
    bench = platform::display::Quad::create(physics::AppStr::W, physics::AppStr::H(), 0x223344);
    under->addChild(bench);
  }
  void TearDown() override {
    platform::display::Juggler::instance().purge();
    ShellFixture::TearDown();
  }

  // One finger: began at a stage point, then moved and ended.
  void down(double x, double y) {
    finger = std::make_shared<platform::display::Touch>(++fingerId);
    finger->setPosition(x, y);
    finger->setPosition(x, y);
    auto* hit = root->hitTest({x, y}, true);
    ASSERT_TRUE(hit);
    finger->setTarget(hit->shared_from_this());
    send(platform::display::TouchPhase::Began);
  }
  void move(double x, double y) {
    finger->setPosition(x, y);
    send(platform::display::TouchPhase::Moved);
  }
  void up() {
    finger->setPosition(finger->globalX(), finger->globalY());
    send(platform::display::TouchPhase::Ended);
  }
  void send(platform::display::TouchPhase phase) {
    finger->setPhase(phase);
    platform::display::TouchEvent e({finger});
    if (auto t = finger->target()) e.dispatchOn(*t);
  }
  void advanceMs(double ms) {
    clock->advance(ms);
    timers->update();
    platform::display::Juggler::instance().advanceTime(ms / 1000);
  }

  std::shared_ptr<platform::core::ManualClock> clock;
  platform::core::TimerQueue* timers = nullptr;
  std::shared_ptr<physics::RManagerImpl> manager;
  std::shared_ptr<Recorder> recorder;
  std::shared_ptr<platform::display::Sprite> root, under, top;
  std::shared_ptr<platform::display::Quad> bench;
  std::shared_ptr<platform::display::Touch> finger;
  int fingerId = 0;
};

}  // namespace toolbox_test
