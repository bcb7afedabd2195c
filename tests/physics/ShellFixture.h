#pragma once
// A fresh program for each shell test: the context is reset and the
// application folder is the built one (build/app).

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/Context.h"
#include "platform/runtime/AppFolders.h"

class ShellFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::core::Context::current().reset();
    const char* app = std::getenv("LABBENCH_APP_DIR");
    ASSERT_TRUE(app) << "LABBENCH_APP_DIR is not set";
    appDir = app;
    platform::runtime::AppFolders::instance().init(appDir, ::testing::TempDir());
  }
  void TearDown() override { platform::core::Context::current().reset(); }
  std::string appDir;
};
