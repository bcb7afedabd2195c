/*
 * Checks how start arguments and later invocations reach their listeners, and how a command line
 * is divided between the program and the invocation. Invocation collects argument lists and hands
 * them out only from update(), and only once startUpDone() has been called.
 * RuntimeServices::update() drives the shared instance in the same way, once per frame.
 * CommandLine::parse() takes the switches it knows, leaves the others in their order for the
 * invocation, and collects mistakes in errors.
 */
#include <gtest/gtest.h>

#include "platform/core/Context.h"
#include "platform/runtime/CommandLine.h"
#include "platform/runtime/Invocation.h"
#include "platform/runtime/RuntimeServices.h"

namespace platform::runtime {
namespace {
using Args = std::vector<std::string>;

TEST(Invocation, NothingIsDeliveredBeforeStartUpIsDone) {
  Invocation inv;
  std::vector<Args> seen;
  inv.subscribe([&](const Args& a) { seen.push_back(a); });
  // Handed in before the start arguments, so the expected order a, b cannot simply be the order of
  // arrival.
  inv.invoke({"-p", "b.noteVO"});
  inv.setStartArguments({"-p", "a.noteVO"});
  inv.update();
  EXPECT_TRUE(seen.empty());

  inv.startUpDone();
  EXPECT_TRUE(seen.empty());  // not within startUpDone() itself: on the next frame
  inv.update();
  // The start invocation goes first, whenever it was given.
  EXPECT_EQ(seen, (std::vector<Args>{{"-p", "a.noteVO"}, {"-p", "b.noteVO"}}));
  // Delivery empties what was held, so a further frame repeats nothing.
  inv.update();
  EXPECT_EQ(seen.size(), 2u);
}

TEST(Invocation, AnEmptyStartListIsDeliveredToEveryListenerInOrder) {
  Invocation inv;
  std::string order;
  inv.subscribe([&](const Args& a) { order += "A" + std::to_string(a.size()); });
  // The handle returned by subscribe() is what unsubscribe() needs. With B removed and an empty
  // list, A adds "A0" and C adds "C", giving "A0C".
  auto b = inv.subscribe([&](const Args&) { order += "B"; });
  inv.subscribe([&](const Args&) { order += "C"; });
  inv.unsubscribe(b);
  inv.setStartArguments({});
  inv.startUpDone();
  inv.update();
  EXPECT_EQ(order, "A0C");
}

TEST(Invocation, TheFrameHookDeliversTheContextsInvocations) {
  core::Context::current().reset();
  int calls = 0;
  // The listener refers to the local calls, so the context is reset again before this test
  // returns.
  Invocation::instance().subscribe([&](const Args&) { ++calls; });
  Invocation::instance().setStartArguments({"-t"});
  Invocation::instance().startUpDone();
  RuntimeServices::instance().update();
  EXPECT_EQ(calls, 1);
  core::Context::current().reset();
}

TEST(CommandLine, TakesItsOwnSwitchesAndLeavesTheLabsToTheInvocation) {
  CommandLine c = CommandLine::parse(std::vector<std::string>{
      "-p",          "/home/u/a b.noteVO", "--storage",  "/tmp/s",     "--set",      "lang=en_US",
      "-t",          "--automation-port",  "0",          "--frame-ms", "16.667",     "--frames",
      "30",          "--window",           "800x600",    "--set",      "os=android", "-af",
      "dir",         "--screenshot",       "/tmp/x.png", "--app-dir",  "/opt/app",   "--automation-file",
      "/tmp/a.json", "--version"});
  EXPECT_EQ(c.invocation, (std::vector<std::string>{"-p", "/home/u/a b.noteVO", "-t", "-af", "dir"}));
  EXPECT_EQ(c.storage, "/tmp/s");
  EXPECT_EQ(c.appDir, "/opt/app");
  EXPECT_EQ(c.settings, (std::vector<std::string>{"lang=en_US", "os=android"}));
  // Port 0 is a valid value and has to be kept apart from an absent switch.
  EXPECT_EQ(c.automationPort, 0);
  EXPECT_EQ(c.automationFile, "/tmp/a.json");
  EXPECT_DOUBLE_EQ(c.frameMs.value_or(0), 16.667);
  EXPECT_EQ(c.frames, 30);
  EXPECT_EQ(c.window, std::make_pair(800, 600));
  EXPECT_EQ(c.screenshot, "/tmp/x.png");
  EXPECT_TRUE(c.version);
  EXPECT_TRUE(c.errors.empty());
}

TEST(CommandLine, BadOrMissingValuesAreReported) {
  // Each entry holds one mistake: text, a negative time, a missing height, a port above 65535, a
  // setting without "=", no value, a zero width, trailing letters. The faulty switch counts as one
  // error and is not passed on as an invocation argument.
  const std::vector<std::vector<std::string>> cases = {
      {"--frames", "many"}, {"--frame-ms", "-1"}, {"--window", "800"},   {"--automation-port", "70000"},
      {"--set", "novalue"}, {"--storage"},        {"--window", "0x600"}, {"--frames", "3x"}};
  for (const auto& args : cases) {
    CommandLine c = CommandLine::parse(args);
    EXPECT_EQ(c.errors.size(), 1u) << args[0];
    EXPECT_TRUE(c.invocation.empty()) << args[0];
  }
}

}  // namespace
}  // namespace platform::runtime
