#pragma once
// The whole lab started in a headless window as the program starts it: the
// root, its preload and the start-up sequence, frames of the test's own.
// `ready` once the start-up is done; `app` draws the stage to pixels.

#include <gtest/gtest.h>

#include <memory>

#include "PhysicsMain.h"
#include "physics/ShellFixture.h"
#include "platform/core/Settings.h"
#include "platform/runtime/RuntimeServices.h"
#include "platform/ui/FocusManager.h"
#include "support/HeadlessApp.h"

class HeadlessLabFixture : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    platform::core::Settings::instance().load(appDir, storageDir.string(), {});
    ASSERT_TRUE(app.open(appDir));
    platform::ui::FocusManager::instance().install(app->stagePtr(), app->nativeStage());
    auto s = physics::PhysicsMain::Services::of(*app.operator->(), appDir);
    s.quit = [] {};
    s.startUpDone = [this] { ready = true; };
    root = physics::PhysicsMain::create(std::move(s));
    root->start();
    app->addFrameHandler([](double) { platform::runtime::RuntimeServices::instance().update(); });
    for (int i = 0; i < 600 && !ready; ++i) app->step();
    ASSERT_TRUE(ready);
  }
  void TearDown() override {
    root.reset();
    app.close();
    ShellFixture::TearDown();
  }

  test_support::HeadlessApp app;
  std::shared_ptr<physics::PhysicsMain> root;
  bool ready = false;
};
