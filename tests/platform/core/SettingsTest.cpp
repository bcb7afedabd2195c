/*
 * Writes settings files into temporary folders and loads them, to check which layer wins and how
 * bad input is reported. The layers are the built-in defaults, the app folder's file, the storage
 * folder's file and the command line, a later one overriding an earlier one key by key. A bad
 * layer adds an error and leaves the other values in place.
 */
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/core/Settings.h"

using platform::core::Settings;
namespace fs = std::filesystem;

namespace {
// A folder that lives as long as the object. The object's address is part of the name, so two in
// one test do not collide.
struct TempDir {
  fs::path path = fs::temp_directory_path() / ("lb_settings_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
  TempDir() { fs::create_directories(path); }
  ~TempDir() { fs::remove_all(path); }
  void write(const fs::path& rel, const std::string& text) {
    fs::create_directories((path / rel).parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // load reads it.
    std::ofstream(path / rel) << text;
  }
};
}  // namespace

TEST(Settings, LayersOverrideInOrder) {
  TempDir app, storage;
  app.write("conf/settings.xml",
            R"(<settings><setting key="lang" value="en_US"/><setting key="os" value="android"/>)"
            R"(<setting key="accountServer" value="https://a.example"/></settings>)");
  storage.write("settings.xml", R"(<settings><setting key="os" value="mac"/></settings>)");
  Settings s;
  // "broken" has no equals sign, which accounts for the single error expected below.
  s.load(app.path.string(), storage.path.string(), {"accountServer=http://127.0.0.1:1", "broken"});
  EXPECT_EQ(s.get("lang"), "en_US");                         // app file over default
  EXPECT_EQ(s.get("os"), "mac");                             // storage over app
  EXPECT_EQ(s.get("accountServer"), "http://127.0.0.1:1");   // command line over all
  EXPECT_EQ(s.get("guestPassword"), "qmRolvex");             // built-in default kept
  EXPECT_EQ(s.get("nothing", "fallback"), "fallback");
  ASSERT_EQ(s.errors().size(), 1u);
}

TEST(Settings, BrokenFileIsReportedAndLeftOut) {
  TempDir app;
  app.write("conf/settings.xml", "<settings><setting key=");
  Settings s;
  s.load(app.path.string(), "", {});
  EXPECT_EQ(s.get("os"), "linux");
  EXPECT_EQ(s.errors().size(), 1u);
}

// Opening a FIFO for reading normally blocks until a writer appears, and none does here, so a
// loader that simply opened the file would hang the test.
TEST(Settings, ASettingsFileThatIsNoRegularFileIsLeftOutWithoutWaiting) {
  TempDir storage;
  ASSERT_EQ(::mkfifo((storage.path / "settings.xml").c_str(), 0600), 0);
  Settings s;
  s.load("", storage.path.string(), {});
  EXPECT_EQ(s.get("os"), "linux");
  EXPECT_EQ(s.errors().size(), 1u);
}

// An English locale of another region maps to en_US, and a locale that names no language falls
// back to zh_CN.
TEST(Settings, LanguageFromLocale) {
  EXPECT_EQ(Settings::languageFromLocale("en_GB.UTF-8"), "en_US");
  EXPECT_EQ(Settings::languageFromLocale("zh_CN.UTF-8"), "zh_CN");
  EXPECT_EQ(Settings::languageFromLocale("C.UTF-8"), "zh_CN");
}
