#pragma once
// A fresh program for each shell test: the context is reset, the
// application folder is the built one (build/app) and the storage folder an
// empty one of the test's own, removed afterwards (saved experiments of one
// test or run must not show up in another).

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/Context.h"
#include "platform/runtime/AppFolders.h"

class ShellFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::core::Context::current().reset();
    const char* app = std::getenv("LABBENCH_APP_DIR");
    ASSERT_TRUE(app) << "LABBENCH_APP_DIR is not set";
    appDir = app;
    static int serial = 0;
    storageDir = std::filesystem::path(::testing::TempDir()) /
                 ("lb_shell_" + std::to_string(::getpid()) + "_" + std::to_string(++serial));
    std::filesystem::remove_all(storageDir);
    std::filesystem::create_directories(storageDir);
    platform::runtime::AppFolders::instance().init(appDir, storageDir.string());
  }
  void TearDown() override {
    platform::core::Context::current().reset();
    std::error_code ignored;
    std::filesystem::remove_all(storageDir, ignored);
  }
  std::string appDir;
  std::filesystem::path storageDir;
};
