#pragma once
// HeadlessApp: the program's window opened off screen for a test that draws
// the stage to pixels. The 1024 × 768 window shows the 2048 × 1536 stage at
// half size, so stage point (x, y) is pixel (x/2, y/2); frames are a fixed
// 16.667 ms so every run draws the same pictures. `app->` reaches the
// application itself.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/display/Application.h"

namespace test_support {

// The built application folder (build/app): LABBENCH_APP_DIR, which the test
// environment sets, else the folder the build names for this test program.
inline std::string appDir() {
  if (const char* dir = std::getenv("LABBENCH_APP_DIR"); dir && *dir) return dir;
#ifdef LB_DEFAULT_APP_DIR
  return LB_DEFAULT_APP_DIR;
#else
  return "app";
#endif
}

class HeadlessApp {
 public:
  static constexpr int kWindowWidth = 1024, kWindowHeight = 768;
  static constexpr double kFrameMs = 16.667;

  // Opens the window over `folder`: ASSERT_TRUE(app.open()) stops the test
  // with the reason when it cannot.
  ::testing::AssertionResult open(const std::string& folder = appDir()) {
    platform::display::ApplicationOptions o;
    o.frameMs = kFrameMs;
    o.windowWidth = kWindowWidth;
    o.windowHeight = kWindowHeight;
    o.appDir = folder;
    folder_ = folder;
    app_ = std::make_unique<platform::display::Application>(o);
    std::string error;
    if (app_->open(&error)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the headless window did not open: " << error;
  }
  // Closes the window and its GL context (textures lose their content).
  void close() { app_.reset(); }

  platform::display::Application* operator->() { return app_.get(); }
  platform::display::Stage& stage() { return app_->stage(); }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) app_->step();
  }
  // The frame as drawn now.
  platform::render::Pixels capture() { return app_->capture(); }
  // Writes the frame as drawn now to build/<name> (beside the application
  // folder), for a person to look at.
  ::testing::AssertionResult save(const std::string& name) {
    std::string error;
    if (app_->saveScreenshot(folder_ + "/../" + name, &error)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << name << ": " << error;
  }

  // 0xRRGGBB of the pixel under a stage point.
  static std::uint32_t rgb(const platform::render::Pixels& shot, double stageX, double stageY) {
    return shot.at(int(stageX / 2), int(stageY / 2)) >> 8;
  }

 private:
  std::string folder_;
  std::unique_ptr<platform::display::Application> app_;
};

}  // namespace test_support
