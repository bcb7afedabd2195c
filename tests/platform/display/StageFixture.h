#pragma once
// A headless window over the 2048 × 1536 stage on black, for pixel probes:
// stage point (x, y) is pixel (x/2, y/2).

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Context.h"
#include "support/HeadlessApp.h"

namespace platform::display {

inline std::string testAppDir() { return test_support::appDir(); }

class StageFixture : public ::testing::Test {
 protected:
  void SetUp() override { open(); }
  void TearDown() override {
    app.close();
    core::Context::current().reset();
  }
  void open() {
    ASSERT_TRUE(app.open());
    app->stage().setColor(0x000000);
  }
  Stage& stage() { return app.stage(); }
  // The frame as drawn now.
  render::Pixels frame() { return app.capture(); }
  // 0xRRGGBB of the pixel under a stage point.
  static std::uint32_t rgb(const render::Pixels& p, double stageX, double stageY) {
    return test_support::HeadlessApp::rgb(p, stageX, stageY);
  }
  static int channel(std::uint32_t rgb, int shift) { return int((rgb >> shift) & 255); }

  test_support::HeadlessApp app;
};

}  // namespace platform::display
