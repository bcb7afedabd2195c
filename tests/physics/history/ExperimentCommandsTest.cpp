// The command line's "-p" opening files in order, the clear and new
// confirmations of the tool bar, and experiment files the program wrote
// earlier (tests/fixtures/experiments) still opening as they did.

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <functional>

#include "HistoryFixture.h"
#include "physics/command/ListenCommunicateCommand.h"
#include "physics/command/loadExperimentData/OpenExperimentDataCommand.h"
#include "physics/model/vo/ToolItemVO.h"
#include "platform/display/Event.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/ui/Button.h"
#include "platform/ui/Callout.h"

namespace history_test {
namespace {

using physics::AppStr;
using physics::ExperimentData;
namespace fs = std::filesystem;

class ExperimentCommandsTest : public HistoryFixture {};

// The experiments the fixture files hold, as this program saved them.
ExperimentData fixtureWithHistory() {
  ExperimentData d;
  d.name = "1425859200000";
  d.date = "2015-3-9";
  d.title = "斜面小车";
  d.content = "two boxes, then three";
  d.bitmapWidth = 2;
  d.bitmapHeight = 2;
  d.bitmapDataByteArray = {255, 200, 0, 0, 255, 0, 200, 0, 255, 0, 0, 200, 128, 10, 20, 30};
  d.equipmentShellDataArray = HistoryFixture::scene(3);
  d.undoArray = {HistoryFixture::scene(2), HistoryFixture::scene(3)};
  d.restoreArray = {HistoryFixture::scene(4)};
  d.undoArrayShift = HistoryFixture::scene(1);
  return d;
}
ExperimentData fixtureEmpty() {
  ExperimentData d;
  d.name = "1425859300000";
  d.date = "3/9/2015";
  d.title = "empty bench";
  return d;
}

fs::path fixtureFolder() {
  const char* source = std::getenv("LABBENCH_SOURCE_DIR");
  return fs::path(source ? source : ".") / "tests" / "fixtures" / "experiments";
}

TEST_F(ExperimentCommandsTest, EachDashPOpensItsFileInOrder) {
  std::vector<fs::path> files;
  for (int i : {1, 2}) {
    ExperimentData d = fixtureEmpty();
    d.equipmentShellDataArray = scene(i);
    files.push_back(storage / ("f" + std::to_string(i) + ".noteVO"));
    fs::create_directories(storage);
    auto bytes = *physics::PhysicsDataProxy::encode(d);
    std::ofstream(files.back(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  physics::ListenCommunicateCommand::readArguments(
      {"-r", "-p", "-p", files[0].string(), "-d", "5", "stray", "-p", files[1].string(), "-p"});
  // "-r" took "-p" as its value; the trailing "-p" has no path.
  std::vector<Value> opened;
  for (const Seen& s : bench->seen)
    if (s.name == AppStr::UPDATE_EQUIPMENT_CONTAINER_NOTIFICATION) opened.push_back(s.body);
  EXPECT_EQ(opened, (std::vector<Value>{scene(1), scene(2)}));
}

TEST_F(ExperimentCommandsTest, TheClearAndNewConfirmationsSendOnlyWhenPressed) {
  auto stage = platform::display::Stage::create();
  auto origin = platform::display::Quad::create(80, 80, 0xFFFFFF);
  origin->setX(900);
  origin->setY(1300);
  stage->addChild(origin);
  auto item = std::make_shared<physics::ToolItemVO>();
  item->view = origin;

  const auto pressShownButton = [&] {
    std::shared_ptr<platform::ui::Callout> callout;
    for (int i = stage->numChildren() - 1; i >= 0 && !callout; --i)
      callout = std::dynamic_pointer_cast<platform::ui::Callout>(stage->getChildAt(i));
    EXPECT_TRUE(callout);
    if (!callout) return;
    callout->content()->dispatchEventWith(platform::display::Event::TRIGGERED);
    EXPECT_FALSE(callout->isOpen());
  };

  bus().sendNotification(AppStr::DELETE_SCENE_COMMAND_PROXY, item);
  EXPECT_EQ(bench->count(AppStr::CLEAR_PROJECT_NOTIFICATION), 0);
  pressShownButton();
  EXPECT_EQ(bench->count(AppStr::CLEAR_PROJECT_NOTIFICATION), 1);
  ASSERT_FALSE(bench->seen.empty());
  EXPECT_EQ(bench->seen.back().name, AppStr::SEND_STATS);
  EXPECT_EQ(bench->seen.back().body["label"], Value("清空"));

  // New asks only while the bench holds changes not yet saved.
  auto seen = bench->seen.size();
  bus().sendNotification(AppStr::NEW_PROJECT_NOTIFICATION_PROXY, item);
  ASSERT_EQ(bench->seen.size(), seen + 1) << "nothing to lose: at once, no analytics";
  EXPECT_EQ(bench->seen.back().name, AppStr::NEW_PROJECT_NOTIFICATION);

  bus().sendNotification(AppStr::UNDO_RESTORE_COMMAND, scene(1), AppStr::SAVE_RESTORE_UNDO);
  seen = bench->seen.size();
  bus().sendNotification(AppStr::NEW_PROJECT_NOTIFICATION_PROXY, item);
  EXPECT_EQ(bench->count(AppStr::NEW_PROJECT_NOTIFICATION), 1) << "a change: it asks first";
  pressShownButton();
  ASSERT_EQ(bench->seen.size(), seen + 1);
  EXPECT_EQ(bench->seen.back().name, AppStr::NEW_PROJECT_NOTIFICATION);
}

// Special files included: a FIFO or a device is neither opened to read it
// nor to say why it was not read, so nothing waits for a writer.
TEST_F(ExperimentCommandsTest, TheLogSaysWhyAFileDidNotOpen) {
  fs::create_directories(storage);
  std::ofstream(storage / "junk.noteVO") << "not an experiment";
  const fs::path fifo = storage / "fifo.noteVO";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::string path;
    const char* why;
  } cases[] = {
      {(storage / "absent.noteVO").string(), "missing"},
      {"", "missing"},
      {storage.string(), "unreadable"},
      {(storage / "junk.noteVO").string(), "wrong format"},
      {fifo.string(), "unreadable"},
      {"/dev/zero", "unreadable"},
  };
  for (const auto& c : cases) EXPECT_EQ(physics::OpenExperimentDataCommand::whyNotOpened(c.path), c.why) << c.path;
  // The whole open of each, as "-p" does it: refused with the prompt.
  std::vector<std::string> prompted;
  physics::OpenExperimentDataCommand::failurePrompt() = [&](const std::string& p) { prompted.push_back(p); };
  for (const auto& c : cases) physics::ListenCommunicateCommand::readArguments({"-p", c.path});
  EXPECT_EQ(prompted.size(), std::size(cases));
  EXPECT_EQ(bench->count(AppStr::UPDATE_EQUIPMENT_CONTAINER_NOTIFICATION), 0);
}

TEST_F(ExperimentCommandsTest, FilesWrittenByEarlierBuildsStillOpen) {
  const std::vector<std::pair<std::string, ExperimentData>> expected = {
      {"with_history.noteVO", fixtureWithHistory()}, {"empty_bench.noteVO", fixtureEmpty()}};
  for (const auto& [file, record] : expected) {
    auto read = physics::PhysicsDataProxy::loadExperimentData((fixtureFolder() / file).string());
    ASSERT_TRUE(read) << file;
    EXPECT_EQ(read->toValue(), record.toValue()) << file;
  }
  // Opened from the list: the saved history comes back with it.
  auto read =
      physics::PhysicsDataProxy::loadExperimentData((fixtureFolder() / "with_history.noteVO").string());
  bus().sendNotification(AppStr::OPEN_EXPERIMENT_COMMAND, read);
  EXPECT_EQ(ExperimentData::NAME(), "1425859200000");
  EXPECT_EQ(bench->scene, scene(3));
  undo();
  EXPECT_EQ(bench->scene, scene(2));
  undo();
  EXPECT_EQ(bench->scene, scene(1));
}

// Whatever the way of opening and whatever the bench held before, a change
// and its undo return to the opened bench, and undo never goes past it (a
// history saved with the experiment is part of it).
TEST_F(ExperimentCommandsTest, UndoAfterOpeningReturnsToTheOpenedBenchAndNoFurther) {
  ExperimentData opened = fixtureEmpty();
  opened.equipmentShellDataArray = scene(7);
  const fs::path file = storage / "opened.noteVO";
  fs::create_directories(storage);
  auto bytes = *physics::PhysicsDataProxy::encode(opened);
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // Saved with a history whose latest state is not the saved bench.
  ExperimentData movedOn = opened;
  movedOn.undoArray = {scene(5), scene(6)};
  movedOn.restoreArray = {scene(9)};

  const auto byPath = [&] { physics::ListenCommunicateCommand::readArguments({"-p", file.string()}); };
  const auto fromList = [&](const ExperimentData& d) {
    return [&, d] { bus().sendNotification(AppStr::OPEN_EXPERIMENT_COMMAND, std::make_shared<ExperimentData>(d)); };
  };
  struct Case {
    const char* way;
    bool withHistory;  // the bench had a history of its own before
    std::function<void()> open;
    std::vector<Value> savedStates;  // what undo shows after the opened bench (its own history)
  };
  const Case cases[] = {
      {"-p FILE onto an empty bench", false, byPath, {}},
      {"-p FILE onto a bench with history", true, byPath, {}},
      {"from the list onto an empty bench", false, fromList(opened), {}},
      {"from the list onto a bench with history", true, fromList(opened), {}},
      {"from the list, a history that moved on", true, fromList(movedOn), {scene(6), scene(5), Value::array()}},
  };
  for (const Case& c : cases) {
    proxy->disposeRestoreArrayAndUndoArray();  // as at start-up
    bench->scene = Value::array();
    if (c.withHistory) {
      recordScene(scene(1));
      recordScene(scene(2));
      undo();  // something to redo, too
    }
    c.open();
    ASSERT_EQ(bench->scene, scene(7)) << c.way;
    recordScene(scene(8));  // one box drawn
    undo();
    EXPECT_EQ(bench->scene, scene(7)) << c.way << ": the opened bench is one undo away";
    for (const Value& saved : c.savedStates) {
      undo();
      EXPECT_EQ(bench->scene, saved) << c.way;
    }
    const auto seen = bench->seen.size();
    undo();
    EXPECT_EQ(bench->seen.size(), seen) << c.way << ": undo went past the opened experiment";
    for (std::size_t i = 0; i < c.savedStates.size(); ++i) redo();
    redo();
    EXPECT_EQ(bench->scene, scene(8)) << c.way;
  }
}

// Rewrites the fixture files; run by hand with --gtest_also_run_disabled_tests
// only when the file format changes on purpose.
TEST(ExperimentFixtures, DISABLED_Write) {
  fs::create_directories(fixtureFolder());
  for (const auto& [file, record] : std::vector<std::pair<std::string, ExperimentData>>{
           {"with_history.noteVO", fixtureWithHistory()}, {"empty_bench.noteVO", fixtureEmpty()}}) {
    auto bytes = *physics::PhysicsDataProxy::encode(record);
    std::ofstream(fixtureFolder() / file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
}

}  // namespace
}  // namespace history_test
