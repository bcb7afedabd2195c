// The command line read by the invocation listener, and the automated
// open-files test it starts: what is opened, in which order, how far apart.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "support/TempDir.h"
#include "../ShellFixture.h"
#include "physics/PhysicsFacade.h"
#include "physics/command/ListenCommunicateCommand.h"
#include "physics/data/AppStr.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/TimerQueue.h"
#include "platform/mvc/Command.h"
#include "platform/mvc/Facade.h"
#include "platform/runtime/Invocation.h"
#include "platform/runtime/SystemInfo.h"

using namespace physics;
namespace fs = std::filesystem;

namespace {

// What "openExperimentData" was sent with, and when (ms on the test clock).
struct Opened {
  // The two lists grow together: entry i of `at` is the time at which entry i of `paths` was
  // opened.
  std::vector<std::string> paths;
  std::vector<double> at;
};

// Takes the place of the real open command and only notes each call. The facade is given the type
// and not an object, so the recorder reaches the test through static pointers, which must be set
// before the first notification.
class RecordOpen : public platform::mvc::SimpleCommand {
 public:
  static inline Opened* sink = nullptr;
  static inline const platform::core::Clock* clock = nullptr;
  void execute(const platform::mvc::Notification& note) override {
    // A notification without a body still adds an entry, which keeps both lists the same length.
    sink->paths.push_back(note.getBody().hasValue() ? note.getBody().value().toString() : "<none>");
    sink->at.push_back(clock->now());
  }
};

}  // namespace

class CommandLineTest : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    auto& ctx = platform::core::Context::current();
    clock = std::make_shared<platform::core::ManualClock>();
    // The queue runs on the manual clock, so the delays pass only when runFor advances it.
    timers = &ctx.put<platform::core::TimerQueue>(std::make_shared<platform::core::TimerQueue>(*clock));
    debug = std::make_shared<platform::core::MemoryLogSink>();
    platform::core::log::setSink(debug);
    auto& facade = PhysicsFacade::getInstance();
    RecordOpen::sink = &opened;
    RecordOpen::clock = clock.get();
    // Registered before the listener starts, so no open request can miss the recorder.
    facade.registerCommand<RecordOpen>(AppStr::OPEN_EXPERIMENT_DATA);
    // A folder of this test's own: tests run side by side.
    dir = std::make_unique<test_support::TempDir>();
    folder = dir->path() / "af_folder";
    // Together with the two files this makes three direct entries, which the tests below count on.
    fs::create_directories(folder / "sub");
    for (const char* name : {"a.qx", "b.qx"}) std::ofstream(folder / name) << "x";
    // The command is a temporary that is gone after this statement, so the listening it sets up
    // has to last without it.
    ListenCommunicateCommand().execute(platform::mvc::Notification("START_UP"));
  }
  void TearDown() override {
    platform::core::log::setSink(nullptr);
    dir.reset();
    ShellFixture::TearDown();
  }
  // Delivers one invocation as the frame loop would.
  void invoke(std::vector<std::string> args) {
    auto& inv = platform::runtime::Invocation::instance();
    // Start-up is marked as done before the invocation is queued; update() then delivers it.
    inv.startUpDone();
    inv.invoke(std::move(args));
    inv.update();
  }
  void runFor(double ms, double step = 10) {
    // Time moves in steps of 10 ms with the timers run after each, so recorded times are multiples
    // of 10. runFor(2990) stops one step short of 3000.
    for (double t = 0; t < ms; t += step) {
      clock->advance(step);
      timers->update();
    }
  }
  bool logged(const std::string& line) const {
    return std::find(debug->lines.begin(), debug->lines.end(), line) != debug->lines.end();
  }

  std::shared_ptr<platform::core::ManualClock> clock;
  platform::core::TimerQueue* timers = nullptr;
  std::shared_ptr<platform::core::MemoryLogSink> debug;
  Opened opened;
  std::unique_ptr<test_support::TempDir> dir;
  fs::path folder;
};

TEST_F(CommandLineTest, EachPOpensAtOnceInOrderBeforeAnyTest) {
  // The clock does not move, so both files open at time 0, although the second -p stands after
  // -af. The stray word opens nothing.
  invoke({"-p", "A.qx", "-af", folder.string(), "-p", "B.qx", "stray"});
  EXPECT_EQ(opened.paths, (std::vector<std::string>{"A.qx", "B.qx"}));
  EXPECT_EQ(opened.at, (std::vector<double>{0, 0}));
}

TEST_F(CommandLineTest, AfAloneOpensEveryEntryOnce3000MsApart) {
  invoke({"-af", folder.string()});
  runFor(2990);
  EXPECT_TRUE(opened.paths.empty()) << "the first file opens one delay after the start";
  // Runs far beyond the third opening at 9000 ms, so an unwanted second pass would show up.
  runFor(20000);
  // Reported paths are absolute and normalised, so the expected ones are built in the same way.
  const std::string f = fs::absolute(folder).lexically_normal().string();
  // Direct entries, sub-folder included, in the listing's order; once.
  EXPECT_EQ(opened.paths, (std::vector<std::string>{f + "/a.qx", f + "/b.qx", f + "/sub"}));
  EXPECT_EQ(opened.at, (std::vector<double>{3000, 6000, 9000}));
  EXPECT_TRUE(logged("open file: " + f + "/a.qx"));
  EXPECT_EQ(timers->size(), 0u) << "the timer stops after the last pass";
}

TEST_F(CommandLineTest, ThreeEntriesTwoRepeats500Ms) {
  invoke({"-af", folder.string(), "-r", "2", "-d", "500"});
  runFor(5000);
  ASSERT_EQ(opened.paths.size(), 6u);
  // Three entries twice make six openings. The gap between the passes is the same 500 ms as
  // between files.
  EXPECT_EQ(opened.at, (std::vector<double>{500, 1000, 1500, 2000, 2500, 3000}));
  EXPECT_EQ(std::vector<std::string>(opened.paths.begin(), opened.paths.begin() + 3),
            std::vector<std::string>(opened.paths.begin() + 3, opened.paths.end()));
}

TEST_F(CommandLineTest, ZeroAndNonNumericValuesMeanTheDefaults) {
  // Text that is not wholly a number, such as "5s", is not read up to its first letter; it falls
  // back to the default like 0 does. The defaults are one pass and 3000 ms.
  for (auto [r, d] : {std::pair{"0", "0"}, std::pair{"x", "5s"}, std::pair{"", "-"}}) {
    // Assigned in place, so the recorder's pointer to this object stays valid.
    opened = {};
    // The clock runs on from case to case, so the expected time is counted from here.
    const double start = clock->now();
    invoke({"-af", (folder / "a.qx").string(), "-r", r, "-d", d});
    runFor(2990);
    EXPECT_TRUE(opened.paths.empty()) << r << " " << d;
    runFor(10000);
    EXPECT_EQ(opened.paths.size(), 1u) << "one file, one pass: " << r << " " << d;
    EXPECT_EQ(opened.at, std::vector<double>{start + 3000}) << r << " " << d;
  }
}

TEST_F(CommandLineTest, LastValueCountsAndTwoInvocationsRunTwoTests) {
  // The later -af and -d replace the earlier ones, so a.qx opens at 200 ms. The second invocation
  // has a timer of its own and opens b.qx at 300 ms without disturbing the first.
  invoke({"-af", "/nowhere", "-af", (folder / "a.qx").string(), "-d", "100", "-d", "200"});
  invoke({"-af", (folder / "b.qx").string(), "-d", "300"});
  runFor(700);
  EXPECT_EQ(opened.at, (std::vector<double>{200, 300}));
}

TEST_F(CommandLineTest, MissingPathNegativeDelayAndTrailingSwitchOpenNothing) {
  invoke({"-af", "/no/such/folder"});
  const std::string missing = fs::path("/no/such/folder").string();
  EXPECT_TRUE(logged("the file [" + missing + "] doesn't exist"));
  // The folder exists, so it is the negative delay alone that keeps this test from starting.
  invoke({"-af", folder.string(), "-d", "-5"});
  // This switch and the next have no value after them and are ignored.
  invoke({"-p"});
  invoke({"-af"});
  invoke({});
  fs::create_directories(folder / "empty");
  invoke({"-af", (folder / "empty").string()});
  runFor(10000);
  EXPECT_TRUE(opened.paths.empty());
  // None of these invocations may leave a timer behind, not even one that opens nothing.
  EXPECT_EQ(timers->size(), 0u);
}

TEST_F(CommandLineTest, UsageOnlyInADebuggingBuild) {
  platform::runtime::SystemInfo::setDebuggerForTests(false);
  invoke({"-h"});
  EXPECT_TRUE(debug->lines.empty());
  platform::runtime::SystemInfo::setDebuggerForTests(true);
  invoke({"-h"});
  // The debug list was still empty after the first -h, so all six lines come from the second.
  ASSERT_EQ(debug->lines.size(), 6u);
  EXPECT_EQ(debug->lines[0], "usage:");
  EXPECT_EQ(debug->lines[1], "-p                            The file path which will be openning.");
  // Switch names are padded to 30 columns, after which the description begins.
  EXPECT_EQ(debug->lines[2].substr(0, 30), "-af                           ");
  EXPECT_EQ(debug->lines[3], "-r                            Repeat count for automated testing.");
  EXPECT_EQ(debug->lines[4].substr(0, 3), "-t ");
  EXPECT_EQ(debug->lines[5], "-d                            The duration of test file one by one.");
  EXPECT_TRUE(opened.paths.empty());
}

TEST_F(CommandLineTest, TSaysSoOnTheDebugOutput) {
  invoke({"-t"});
  ASSERT_EQ(debug->lines.size(), 1u);
  EXPECT_NE(debug->lines[0].find("test automation mode"), std::string::npos);
}
