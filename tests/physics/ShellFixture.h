#pragma once
// A fresh program for each shell test: the context is reset, the
// application folder is the built one (build/app) and the storage folder an
// empty one of the test's own, removed afterwards (saved experiments of one
// test or run must not show up in another).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/Context.h"
#include "platform/runtime/AppFolders.h"
#include "support/TempDir.h"

class ShellFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::core::Context::current().reset();
    const char* app = std::getenv("LABBENCH_APP_DIR");
    ASSERT_TRUE(app) << "LABBENCH_APP_DIR is not set";
    appDir = app;
    platform::runtime::AppFolders::instance().init(appDir, storageDir.string());
  }
  void TearDown() override { platform::core::Context::current().reset(); }

  std::string appDir;
  test_support::TempDir storage;
  const std::filesystem::path storageDir = storage.path();
};
