#pragma once
// A headless 1024 × 768 window over the 2048 × 1536 stage on black, for
// pixel probes: stage point (x, y) is pixel (x/2, y/2).

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/core/Context.h"
#include "platform/display/Application.h"

namespace platform::display {

inline std::string testAppDir() {
  const char* app = std::getenv("LABBENCH_APP_DIR");
  return app ? app : LB_DEFAULT_APP_DIR;
}

class StageFixture : public ::testing::Test {
 protected:
  void SetUp() override { open(); }
  void TearDown() override {
    app.reset();
    core::Context::current().reset();
  }
  void open() {
    ApplicationOptions o;
    o.frameMs = 16.667;
    o.windowWidth = 1024;
    o.windowHeight = 768;
    o.appDir = testAppDir();
    app = std::make_unique<Application>(o);
    std::string error;
    ASSERT_TRUE(app->open(&error)) << error;
    app->stage().setColor(0x000000);
  }
  Stage& stage() { return app->stage(); }
  // The frame as drawn now.
  render::Pixels frame() { return app->capture(); }
  // 0xRRGGBB of the pixel under a stage point.
  static std::uint32_t rgb(const render::Pixels& p, double stageX, double stageY) {
    return p.at(int(stageX / 2), int(stageY / 2)) >> 8;
  }
  static int channel(std::uint32_t rgb, int shift) { return int((rgb >> shift) & 255); }

  std::unique_ptr<Application> app;
};

}  // namespace platform::display
