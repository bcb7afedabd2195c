// The desktop stand-ins for what only phones or other systems have, and the
// URL opener's rule.

#include <gtest/gtest.h>

#include "platform/core/Context.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/runtime/AnalyticsExtension.h"
#include "platform/runtime/DesktopShareKit.h"
#include "platform/runtime/RecordingUrlOpener.h"
#include "platform/runtime/RuntimeServices.h"
#include "platform/runtime/SystemInfo.h"
#include "support/TempDir.h"

namespace platform::runtime {
namespace {

class StandIns : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, and with it a new log, so the searches in the
  // log text see only lines of the running test.
  void SetUp() override {
    core::Context::current().reset();
    core::log::setSink(log);
  }
  void TearDown() override { core::Context::current().reset(); }
  std::shared_ptr<core::MemoryLogSink> log = std::make_shared<core::MemoryLogSink>();
};

TEST_F(StandIns, UrlOpenerOpensOnlyWebAddresses) {
  struct Case {
    std::string url;
    bool opened;
  };
  const Case cases[] = {
      {"https://forum.example.org/member.php?mod=logging&action=login&viewlostpw=1", true},
      {"http://ad.example.org/click?id=5", true},
      {"HTTPS://example.org/", true},
      {"file:///etc/passwd", false},
      {"FILE:///home/u/.ssh/id_rsa", false},
      {"qxphysics://open?file=a", false},
      {"javascript:alert(1)", false},
      {"mailto:a@example.org", false},
      {"http:/example.org", false},
      {"https:///etc/passwd", false},
      {"https://", false},
      {"http://example.org/a b", false},
      {"http://example.org/\n--option", false},
      {"", false},
  };
  RecordingUrlOpener opener;
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    EXPECT_EQ(opener.open(c.url), c.opened) << c.url;
    if (c.opened) expected.push_back(c.url);
  }
  // Comparing the whole list shows that refused addresses were not recorded, and that accepted
  // ones were passed on unchanged and in order.
  EXPECT_EQ(opener.opened, expected);
  EXPECT_NE(log->text().find("refused to open file:///etc/passwd"), std::string::npos);
}

TEST_F(StandIns, DesktopShareKitAnswersLaterThatLoginIsNotAvailable) {
  test_support::TempDir dir;
  DesktopShareKit kit(Folder(dir.path(), true));
  std::vector<std::string> events;
  // Each event is written as kind, platform, action and one field of the result, so a single list
  // shows both content and order. onCancel stays empty because no cancel is expected.
  kit.setPlatformActionListener(
      {.onComplete =
           [&](int p, const std::string& a, const core::Value& r) {
             events.push_back("complete " + std::to_string(p) + " " + a + " " + r["end"].toString());
           },
       .onError =
           [&](int p, const std::string& a, const core::Value& e) {
             events.push_back("error " + std::to_string(p) + " " + a + " " + e["message"].toString());
           },
       .onCancel = {}});
  EXPECT_FALSE(kit.isAuthorized(24));
  kit.authorize(24);
  kit.getUserInfo(11);
  kit.getAnyInstalled(22);
  // The answers are held until update(), so a caller never gets its callback while still inside
  // the request.
  EXPECT_TRUE(events.empty());
  kit.update();
  // The numbers are the platform passed in and the action answered: authorize(24) gives "24 1",
  // getUserInfo(11) gives "11 8" and getAnyInstalled(22) gives "22 100". The last one completes
  // normally, with "end" false, while the first two are errors.
  EXPECT_EQ(events, (std::vector<std::string>{"error 24 1 not available", "error 11 8 not available",
                                              "complete 22 100 false"}));
  kit.toast("再按一次退出实验");
  EXPECT_NE(log->text().find("toast: 再按一次退出实验"), std::string::npos);
  // Unlike the requests above, this one gives its answer directly as the return value.
  EXPECT_EQ(kit.joinQQGroup("mqqapi://card/show_pslcard?uin=1"), "not available");
}

TEST_F(StandIns, DesktopShareKitSavesASharedPictureInTheStorageFolder) {
  test_support::TempDir dir;
  DesktopShareKit kit(Folder(dir.path(), true));
  Bytes jpeg = {0xff, 0xd8, 0xff, 0xd9};
  // The type carries a path part on purpose. The file still has to land directly in the "share"
  // folder, with the plain extension ".jpg".
  std::string said = kit.sharePicture(jpeg, "../jpg");
  ASSERT_EQ(said.rfind("saved to ", 0), 0u) << said;
  // 9 is the length of "saved to ", which the check above has confirmed as the beginning.
  std::string path = said.substr(9);
  EXPECT_EQ(std::filesystem::path(path).parent_path(), dir / "share");
  EXPECT_EQ(std::filesystem::path(path).extension(), ".jpg");
  EXPECT_EQ(Files::read(path), jpeg);
}

TEST_F(StandIns, DesktopAnalyticsLogsActionsAndReportsNoSensors) {
  DesktopAnalyticsExtension stats;
  int statusEvents = 0;
  stats.setStatusListener([&](const std::string&, const std::optional<std::string>&) { ++statusEvents; });
  EXPECT_EQ(stats.call(AnalyticsExtension::kFunction, R"({"action":"magInit","params":{}})"), "");
  stats.update();
  // The call is only logged. No status event follows, not even after a frame, so code that waits
  // for a sensor gets no answer.
  EXPECT_EQ(statusEvents, 0);
  EXPECT_NE(log->text().find(R"(stats: StatsUtils {"action":"magInit","params":{}})"), std::string::npos);
}

TEST_F(StandIns, TheOsSettingDecidesThePlatformAndItsDescription) {
  // These two lines rely on the reset in SetUp(): with no "os" setting, the platform is linux.
  EXPECT_EQ(SystemInfo::platformId(), "linux");
  EXPECT_EQ(SystemInfo::osDescription().rfind("Linux", 0), 0u);
  struct Case {
    const char* id;
    const char* inDescription;
  };
  // The id is returned exactly as set, while the description is chosen from it. "ISO" leads to an
  // iPhone description, and "android" to one that contains "Linux".
  for (const Case& c : {Case{"windows", "Windows"}, Case{"windows8", "Windows 8"}, Case{"mac", "Mac"},
                        Case{"ISO", "iPhone"}, Case{"android", "Linux"}}) {
    core::Settings::instance().set("os", c.id);
    EXPECT_EQ(SystemInfo::platformId(), c.id);
    EXPECT_NE(SystemInfo::osDescription().find(c.inDescription), std::string::npos) << c.id;
  }
  // Both values are forced in turn, so the result does not depend on how the test is run.
  SystemInfo::setDebuggerForTests(true);
  EXPECT_TRUE(SystemInfo::isDebugger());
  SystemInfo::setDebuggerForTests(false);
  EXPECT_FALSE(SystemInfo::isDebugger());
}

TEST_F(StandIns, ServicesStartAsDesktopOnesAndTakeFakes) {
  RuntimeServices& s = RuntimeServices::instance();
  auto fake = std::make_unique<RecordingUrlOpener>();
  // Ownership moves to the services in the next step, so a plain pointer is kept for looking at
  // the fake. It stays valid only as long as the services hold that opener.
  RecordingUrlOpener* opener = fake.get();
  s.setUrlOpener(std::move(fake));
  s.urlOpener().open("https://example.org/");
  EXPECT_EQ(opener->opened.size(), 1u);
  // Null is allowed and means that there is no accelerometer. The update() at the end of the test
  // has to cope with it.
  s.setAccelerometer(nullptr);
  EXPECT_EQ(s.accelerometer(), nullptr);
  s.debugTextField().appendText("first");
  s.debugTextField().appendText("second");
  EXPECT_EQ(s.debugTextField().text(), "firstsecond");
  EXPECT_FALSE(s.debugTextField().visible());
  s.update();
}

}  // namespace
}  // namespace platform::runtime
