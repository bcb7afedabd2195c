/*
 * Feeds argument lists to the command line parser and checks the options that come back. The
 * parser takes the switches it knows together with their values, and passes anything else on
 * untouched and in order. A bad value adds an entry to the error list instead of throwing, and
 * leaves its option at the default.
 */
#include <gtest/gtest.h>

#include "platform/display/LaunchOptions.h"

namespace platform::display {
namespace {

// Puts a program name in front, as a real argument list has one, so the tests list only the
// arguments after it.
LaunchOptions parse(std::vector<const char*> args) {
  args.insert(args.begin(), "labbench");
  return LaunchOptions::parse(int(args.size()), args.data());
}

TEST(LaunchOptionsTest, ReadsTheToolSwitchesAndKeepsTheRestInOrder) {
  auto o = parse({"--frames",
                  "60",
                  "--frame-ms",
                  "16.667",
                  "--screenshot",
                  "s.png",
                  "--window",
                  "800x600",
                  "-p",
                  "a.noteVO",
                  "--set",
                  "lang=en_US",
                  "--set",
                  "os=mac",
                  "-t",
                  "--automation-port",
                  "0",
                  "--storage",
                  "/tmp/s",
                  "--app-dir",
                  "/opt/app"});
  EXPECT_TRUE(o.errors.empty());
  EXPECT_EQ(o.frames, 60);
  EXPECT_DOUBLE_EQ(o.frameMs, 16.667);
  EXPECT_EQ(o.screenshot, "s.png");
  EXPECT_EQ(o.windowWidth, 800);
  EXPECT_EQ(o.windowHeight, 600);
  EXPECT_EQ(o.settings, (std::vector<std::string>{"lang=en_US", "os=mac"}));
  // Giving a port also turns automation on. The separate flag is needed because 0 is an accepted
  // port.
  EXPECT_TRUE(o.automation);
  EXPECT_EQ(o.automationPort, 0);
  EXPECT_EQ(o.storage, "/tmp/s");
  EXPECT_EQ(o.appDir, "/opt/app");
  // Words that belong to no known switch are kept even when they stood between known ones, so an
  // unknown switch stays next to its value.
  EXPECT_EQ(o.others, (std::vector<std::string>{"-p", "a.noteVO", "-t"}));
}

TEST(LaunchOptionsTest, HelpIsASwitchOfItsOwn) {
  EXPECT_TRUE(parse({"--help"}).help);
  EXPECT_FALSE(parse({"-h"}).help) << "-h stays the lab's";
  EXPECT_EQ(parse({"-h"}).others, (std::vector<std::string>{"-h"}));
}

TEST(LaunchOptionsTest, BadValuesAreReportedAndLeaveTheDefaults) {
  // The cases are text for a number, a negative count, a zero duration, a missing height, a zero
  // width, a port above 65535, and a switch with no value after it.
  for (auto args : std::vector<std::vector<const char*>>{{"--frames", "x"},
                                                         {"--frames", "-3"},
                                                         {"--frame-ms", "0"},
                                                         {"--window", "800"},
                                                         {"--window", "0x600"},
                                                         {"--automation-port", "70000"},
                                                         {"--screenshot"}}) {
    auto o = parse(args);
    // Exactly one error each, so a rejected value is not reported a second time as a stray
    // argument.
    EXPECT_EQ(o.errors.size(), 1u) << args[0];
    EXPECT_EQ(o.windowWidth, 0);
    // −1 means that no frame count was given.
    EXPECT_EQ(o.frames, -1);
    EXPECT_EQ(o.frameMs, 0);
    EXPECT_EQ(o.automationPort, 61111);
  }
  EXPECT_TRUE(parse({"--version"}).version);
  EXPECT_EQ(parse({}).frames, -1);
}

}  // namespace
}  // namespace platform::display
