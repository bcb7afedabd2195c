// The experiment store: files written 10 ms after a save as one AMF3
// record, listed, read, opened and deleted; names that could leave the
// user's folder refused; unreadable files opening nothing.

#include <condition_variable>
#include <fstream>
#include <mutex>
#include <thread>

#include "HistoryFixture.h"
#include "physics/command/loadExperimentData/IExperimentCreateForm.h"
#include "physics/command/loadExperimentData/OpenExperimentDataCommand.h"
#include "platform/core/Amf3.h"

namespace history_test {
namespace {

using physics::AppStr;
using physics::ExperimentData;
namespace fs = std::filesystem;

// A disk that holds every write until it is opened: the writes then go to
// the storage folder (or fail, when `fails`), and their titles are kept in
// the order they reached it.
class HeldDisk {
 public:
  // With `fails` set, a held write still waits and is still noted in `reached`; only its result
  // turns into a failure.
  explicit HeldDisk(bool fails = false) : fails_(fails) {}
  // The returned function keeps a pointer to this disk, so the disk has to outlive each write made
  // through it.
  physics::PhysicsDataProxy::Writer writer() {
    return [this](const std::string& path, const std::vector<std::uint8_t>& bytes) {
      // The lock is given up during the wait, which lets open() in, and is then held through the
      // storage write, so writes pass one at a time and `reached` needs no lock of its own here.
      std::unique_lock<std::mutex> lock(mutex_);
      // Never forever: a frame that waited for the write shows as a file
      // already written when the test looks.
      opened_.wait_for(lock, std::chrono::seconds(2), [this] { return open_; });
      // The title is taken from the bytes themselves, so `reached` shows what was really sent to
      // the disk; bytes that don't decode are noted as "?".
      auto record = physics::PhysicsDataProxy::decode(bytes);
      reached.push_back(record ? record->title : "?");
      if (fails_) return platform::runtime::IoResult::failure("the disk is full");
      return platform::runtime::AppFolders::instance().storage().write(path, bytes);
    };
  }
  void open() {
    {
      // Setting the flag under the mutex keeps a writer from testing it, finding it false and then
      // going to sleep just after the notification has passed.
      std::lock_guard<std::mutex> lock(mutex_);
      open_ = true;
    }
    // The lock is already released here, so a woken writer can take it at once. The flag stays
    // true, and later writes pass without waiting.
    opened_.notify_all();
  }
  std::vector<std::string> reached;  // read once open() and a settle are past

 private:
  std::mutex mutex_;
  std::condition_variable opened_;
  bool open_ = false;
  bool fails_;
};

// Tests pass time in two ways. The fixture's runTimers() also settles the writes, so a file can be
// checked as soon as it returns; frames() leaves a write under way, which is what the tests with a
// held disk need.
class ExperimentStoreTest : public HistoryFixture {
 protected:
  // The frames after a save: the clock moves on and the timers run, and
  // nothing waits for the disk.
  void frames(int count) {
    for (int i = 0; i < count; ++i) {
      // One step of 16 ms is longer than the 10 ms delay, so a save made before frames(1) falls
      // due within that single frame.
      clock->advance(16);
      timers->update();
    }
  }
  ExperimentData sample(const std::string& title) const {
    ExperimentData d;
    // The record takes the name that is current at the time of the call, so two samples with one
    // title are equal only while NAME() stays the same.
    d.name = ExperimentData::NAME();
    d.title = title;
    d.content = "a slope and a cart";
    d.date = "2015-3-9";
    d.bitmapWidth = 2;
    d.bitmapHeight = 1;
    // Four bytes for each pixel: 2 x 1 x 4 = 8. A change of width or height needs a matching
    // change here.
    d.bitmapDataByteArray = {255, 1, 2, 3, 255, 4, 5, 6};
    d.equipmentShellDataArray = scene(7);
    // The last undo entry equals the current scene, and the redo side gets a scene of its own, so
    // fields swapped on the way through a file would show.
    d.undoArray = {scene(6), scene(7)};
    d.undoArrayShift = scene(5);
    return d;
  }
  fs::path fileOf(const std::string& name) const { return userFolder() / (name + ".noteVO"); }
  // Puts bytes on the disk directly, past the proxy, its delay and its name check, so tests can
  // plant files that the proxy would not write itself.
  static void writeBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(path.parent_path());
    // Binary mode keeps newline bytes as they are. The unnamed stream closes at the end of the
    // statement, so the file is complete before the next line reads it; an empty vector still
    // leaves an empty file.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  // Saves through the command as the form would, then passes the whole delay and settles the
  // write: on return the file is on the disk.
  void saveForm(const std::string& title) {
    Value form = Value::object();
    form["titleString"] = title;
    form["contentString"] = "notes";
    form["dateString"] = "ignored";
    bus().sendNotification(AppStr::SAVE_EXPERIMENT_COMMAND, form);
    runTimers(10);
  }
};

// Follows one record through its whole life, reading it back in three ways: by name, in the list
// and by full path.
TEST_F(ExperimentStoreTest, SaveListOpenDeleteRoundTrip) {
  const std::string name = ExperimentData::NAME();
  ASSERT_TRUE(proxy->saveExperimentData(sample("ramp"), 0));
  // 9 ms and then 1 ms test both sides of the limit: no file at 9, a file at 10.
  runTimers(9);
  EXPECT_FALSE(fs::exists(fileOf(name))) << "written before its 10 ms";
  runTimers(1);
  ASSERT_TRUE(fs::exists(fileOf(name)));

  auto read = proxy->getExperimentData(0, name);
  ASSERT_TRUE(read);
  // The expected record is built afresh; it can be equal because the save found its name free and
  // left NAME() unchanged.
  EXPECT_EQ(read->toValue(), sample("ramp").toValue());
  auto listed = proxy->getExperimentDataVector(0);
  ASSERT_EQ(listed.size(), 1u);
  ASSERT_TRUE(listed[0]);
  EXPECT_EQ(listed[0]->title, "ramp");
  auto byPath = physics::PhysicsDataProxy::loadExperimentData(fileOf(name).string());
  ASSERT_TRUE(byPath);
  EXPECT_EQ(byPath->undoArrayShift, scene(5));

  EXPECT_TRUE(proxy->deleteExperimentData(name, 0));
  EXPECT_FALSE(fs::exists(fileOf(name)));
  EXPECT_FALSE(proxy->deleteExperimentData(name, 0));  // gone: nothing to do
  EXPECT_TRUE(saveFailures.empty());
}

// Quit within the save's delay: the program flushes what waits, once.
TEST_F(ExperimentStoreTest, ASaveStillWaitingIsWrittenWhenTheProgramEnds) {
  const std::string name = ExperimentData::NAME();
  ASSERT_TRUE(proxy->saveExperimentData(sample("ramp"), 0));
  // Only 2 of the 10 ms have passed, so the file that appears below can come from the flush alone.
  runTimers(2);
  EXPECT_FALSE(fs::exists(fileOf(name)));
  proxy->flushPendingSaves();
  ASSERT_TRUE(fs::exists(fileOf(name)));
  // With the file removed, a second write by the old timer would show as the file coming back; 2 +
  // 20 ms is well past the time it was due.
  fs::remove(fileOf(name));
  runTimers(20);
  EXPECT_FALSE(fs::exists(fileOf(name))) << "the delayed write does not come again";
  EXPECT_TRUE(saveFailures.empty());
}

// The disk holds the write: the frames go on, and the save is told (saved
// or failed) only on the first frame after the file is truly written.
TEST_F(ExperimentStoreTest, ASlowWriteHoldsUpNoFrameAndIsToldOnceDone) {
  for (bool fails : {false, true}) {
    SCOPED_TRACE(fails ? "failing disk" : "slow disk");
    // The second round starts without the first round's file, which would otherwise pass for a
    // write that got through.
    fs::remove_all(userFolder());
    saveFailures.clear();
    HeldDisk disk(fails);
    proxy->setWriter(disk.writer());
    std::vector<std::string> saved;
    proxy->onSaved = [&](const std::string& title) { saved.push_back(title); };
    const std::string name = ExperimentData::NAME();
    ASSERT_TRUE(proxy->saveExperimentData(sample("held"), 0));
    frames(5);  // the 10 ms pass; the write is under way
    EXPECT_FALSE(fs::exists(fileOf(name))) << "a frame waited for the disk";
    EXPECT_TRUE(saved.empty());
    EXPECT_TRUE(saveFailures.empty()) << "nothing is told before the write ends";
    // The disk opens before the read, because the read has to show the outcome of the write; with
    // the disk still held, that would take until the writer's two seconds ran out.
    disk.open();
    // A read right after sees the write's outcome on the disk.
    EXPECT_EQ(proxy->getExperimentDataVector(0).size(), fails ? 0u : 1u);
    EXPECT_TRUE(saved.empty() && saveFailures.empty()) << "told by a frame, not by the read";
    frames(1);
    EXPECT_EQ(saved, fails ? std::vector<std::string>{} : std::vector<std::string>{"held"});
    EXPECT_EQ(saveFailures.size(), fails ? 1u : 0u);
    frames(5);
    // Five more frames add nothing: the two lists together hold one entry, whichever way the write
    // ended.
    EXPECT_EQ(saved.size() + saveFailures.size(), 1u) << "told once";
    // The writer points to this round's disk, which is destroyed at the closing brace, so it is
    // taken out of the proxy first.
    proxy->setWriter({});
  }
}

// Quit while one save is at the disk and the next still waits for its
// delay: both are written, in order, before the program ends.
TEST_F(ExperimentStoreTest, SavesAtTheDiskAndWaitingAreWrittenInOrderWhenTheProgramEnds) {
  HeldDisk disk;
  proxy->setWriter(disk.writer());
  std::vector<std::string> saved;
  proxy->onSaved = [&](const std::string& title) { saved.push_back(title); };
  const std::string name = ExperimentData::NAME();
  ASSERT_TRUE(proxy->saveExperimentData(sample("first"), 0));
  // One frame of 16 ms sends the first save to the disk, where it is held. The clock then stands
  // still, so the second save stays in its delay until the flush.
  frames(1);
  ASSERT_TRUE(proxy->saveExperimentData(sample("second"), 0));
  // The flush keeps this thread busy until the writes are done, so another thread has to open the
  // disk. The pause gives the flush time to meet a disk that is still closed.
  std::thread opener([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    disk.open();
  });
  proxy->flushPendingSaves();
  // The thread must be joined before its object is destroyed, or the program would be terminated.
  opener.join();
  EXPECT_EQ(disk.reached, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(saved, (std::vector<std::string>{"first", "second"}));
  auto onDisk = physics::PhysicsDataProxy::loadExperimentData(fileOf(name).string());
  ASSERT_TRUE(onDisk);
  // Both saves go to one file, so its title tells which write came last.
  EXPECT_EQ(onDisk->title, "second");
  EXPECT_TRUE(saveFailures.empty());
}

// The second save keeps the name of the first and so replaces its file instead of adding another.
TEST_F(ExperimentStoreTest, SavingTwiceLeavesOneFileWithTheSecondSave) {
  proxy->saveExperimentData(sample("first"), 0);
  runTimers(10);
  proxy->saveExperimentData(sample("second"), 0);
  runTimers(10);
  auto listed = proxy->getExperimentDataVector(0);
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0]->title, "second");
  // Only the file itself stands in the folder: no temporary left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(userFolder()), fs::directory_iterator()), 1);
}

TEST_F(ExperimentStoreTest, ANewExperimentInsideTheDelayDoesNotChangeWhatTheSaveWrites) {
  // Kept now, because the bench draws another name on the new-project notification below.
  const std::string name = ExperimentData::NAME();
  recordScene(scene(1));
  saveForm("kept");  // runs the delay: the baseline
  recordScene(scene(2));
  // Sent by hand, since saveForm() would run the delay out and leave no time for the new
  // experiment to come in between.
  Value form = Value::object();
  form["titleString"] = "late";
  bus().sendNotification(AppStr::SAVE_EXPERIMENT_COMMAND, form);
  clock->advance(3);
  bus().sendNotification(AppStr::NEW_PROJECT_NOTIFICATION);  // inside the 10 ms
  // 3 + 10 = 13 ms since the save, so its write has come due.
  runTimers(10);
  auto saved = proxy->getExperimentData(0, name);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->title, "late");
  // The bench has emptied its scene and history by now. Two states and scene(2) in the file show
  // that the record was fixed when the save was asked for, not when it was written.
  EXPECT_EQ(saved->undoArray.size(), 2u);
  EXPECT_EQ(saved->equipmentShellDataArray, scene(2));
  EXPECT_FALSE(proxy->getExperimentData(0, ExperimentData::NAME())) << "the new name got a file";
}

// Two runs on one storage with a fixed frame clock draw the same new name:
// the second run's save takes the next free name, and its own later saves
// keep to it.
TEST_F(ExperimentStoreTest, ANewExperimentNeverReplacesAFileThatIsThere) {
  const std::string drawn = ExperimentData::newName();
  writeBytes(fileOf(drawn), *physics::PhysicsDataProxy::encode(sample("first run")));
  const auto before = fs::file_size(fileOf(drawn));
  ExperimentData::setNAME(drawn, false);  // a new experiment, as a fresh run starts
  // The sample still carries the drawn name, so the save has to change the name inside the record
  // as well as the name of the file; both are checked below.
  ASSERT_TRUE(proxy->saveExperimentData(sample("second run"), 0));
  runTimers(10);
  // Read again after the save, which moves the current name on to the free one.
  const std::string taken = ExperimentData::NAME();
  EXPECT_NE(taken, drawn);
  EXPECT_EQ(proxy->getExperimentData(0, drawn)->title, "first run");
  EXPECT_EQ(fs::file_size(fileOf(drawn)), before);
  auto second = proxy->getExperimentData(0, taken);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->title, "second run");
  EXPECT_EQ(second->name, taken) << "the record names its own file";
  ASSERT_TRUE(proxy->saveExperimentData(sample("second run, again"), 0));
  runTimers(10);
  // The experiment now owns its file, so saving again overwrites it; a further free name here
  // would leave a new file behind at each save.
  EXPECT_EQ(ExperimentData::NAME(), taken);
  EXPECT_EQ(proxy->getExperimentData(0, taken)->title, "second run, again");
  EXPECT_EQ(proxy->getExperimentDataVector(0).size(), 2u);
}

TEST_F(ExperimentStoreTest, ListingCreatesTheFolderAndTakesOnlyNoteVOFiles) {
  EXPECT_TRUE(proxy->getExperimentDataVector(0).empty());
  EXPECT_TRUE(fs::is_directory(userFolder()));

  proxy->saveExperimentData(sample("real"), 0);
  runTimers(10);
  // Valid bytes under the wrong endings: such a file would count as a record if it were listed, so
  // only its name can keep it out.
  const auto good = *physics::PhysicsDataProxy::encode(sample("copy"));
  writeBytes(userFolder() / "1.NOTEVO", good);
  writeBytes(userFolder() / "2.noteVO.bak", good);
  writeBytes(userFolder() / "3.notevo", good);
  fs::create_directories(userFolder() / "4.noteVO");
  writeBytes(userFolder() / "5.noteVO", *platform::core::amf3::encode(Value(42)));  // another value
  writeBytes(userFolder() / "6.noteVO", {0x0A, 0xFF, 0xFF});                        // undecodable

  auto listed = proxy->getExperimentDataVector(0);
  // The two entries are the saved record and a single null. The directory and the two bad files
  // give just that one null between them, and the good copies with other endings, among them those
  // differing only in case, give nothing.
  ASSERT_EQ(listed.size(), 2u);
  int records = 0, nulls = 0;
  // The conditional yields the counter itself, so the increment lands on `records` or `nulls`.
  for (const auto& e : listed) (e ? records : nulls)++;
  EXPECT_EQ(records, 1);
  EXPECT_EQ(nulls, 1);
}

TEST_F(ExperimentStoreTest, NamesThatCouldLeaveTheUserFolderAreRefused) {
  // The file lies one level above the user's folder, exactly where "../victim" would lead from
  // there.
  writeBytes(storage / "victim.noteVO", *physics::PhysicsDataProxy::encode(sample("x")));
  // Beside plain paths the list has near misses: a name that starts with digits and then climbs,
  // digits with a space or a letter, and digits outside ASCII.
  for (const std::string bad :
       {"../victim", "..", "", "/etc/passwd", "12/../../victim", "1 2", "12a", "١٢"}) {
    EXPECT_FALSE(ExperimentData::isValidName(bad)) << bad;
    EXPECT_FALSE(proxy->getExperimentData(0, bad)) << bad;
    EXPECT_FALSE(proxy->deleteExperimentData(bad, 0)) << bad;
  }
  EXPECT_TRUE(fs::exists(storage / "victim.noteVO"));

  // Setting the name does not refuse it; the save does, by returning false and reporting one
  // failure.
  ExperimentData::setNAME("../victim");
  EXPECT_FALSE(proxy->saveExperimentData(sample("evil"), 0));
  runTimers(10);
  EXPECT_EQ(saveFailures.size(), 1u);
  EXPECT_EQ(physics::PhysicsDataProxy::loadExperimentData((storage / "victim.noteVO").string())->title, "x");
}

// A bad name inside a record does not stop it from opening: the scene is shown, and only the name
// is replaced by a valid one.
TEST_F(ExperimentStoreTest, AnOpenedFileNamedToEscapeGetsAFreshName) {
  ExperimentData crafted = sample("crafted");
  crafted.name = "../../victim";
  bus().sendNotification(AppStr::OPEN_EXPERIMENT_COMMAND, crafted.toValue());
  EXPECT_TRUE(ExperimentData::isValidName(ExperimentData::NAME()));
  EXPECT_EQ(bench->scene, scene(7));
}

TEST_F(ExperimentStoreTest, AWriteThatFailsIsReportedNotClaimed) {
  writeBytes(userFolder(), {1});  // a file where the user's folder belongs
  // True means only that the save was accepted. The failure can't be known until the delayed write
  // tries the folder, so it comes through the callback after the 10 ms.
  EXPECT_TRUE(proxy->saveExperimentData(sample("lost"), 0));
  EXPECT_TRUE(saveFailures.empty());
  runTimers(10);
  EXPECT_EQ(saveFailures.size(), 1u);
}

TEST_F(ExperimentStoreTest, UnreadableFilesOpenNothing) {
  // Gives the bench a scene and one undo entry, so that the checks at the end can tell whether a
  // failed opening touched either.
  recordScene(scene(1));
  const auto good = *physics::PhysicsDataProxy::encode(sample("whole"));
  Value otherClass = sample("other").toValue();
  Value anonymous = Value::object();
  // The same fields and values in an object made without a class, so it can't be refused for a
  // missing field.
  for (const std::string& key : otherClass.keys()) anonymous[key] = otherClass[key];
  // The count promises far more items than six bytes can hold; a reader that made room by the
  // count alone would ask for the memory before noticing.
  std::vector<std::uint8_t> hostile = {0x09, 0xFF, 0xFF, 0xFF, 0x7F, 0x01};  // an array of 2^28 items
  const std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files = {
      {"corrupt", {0x42, 0x13, 0x00, 0x99}},
      {"truncated", std::vector<std::uint8_t>(good.begin(), good.begin() + good.size() / 2)},
      {"hostile", hostile},
      {"anonymous", *platform::core::amf3::encode(anonymous)},
      {"empty", {}},
  };
  std::vector<std::string> prompts;
  physics::OpenExperimentDataCommand::failurePrompt() = [&](const std::string& p) { prompts.push_back(p); };
  const std::string name = ExperimentData::NAME();
  for (const auto& [label, bytes] : files) {
    const fs::path path = storage / (label + ".noteVO");
    writeBytes(path, bytes);
    // Each file is tried twice, by the loader and by the command. Only the command prompts: five
    // files and the missing one make the six prompts expected below.
    EXPECT_FALSE(physics::PhysicsDataProxy::loadExperimentData(path.string())) << label;
    bus().sendNotification(AppStr::OPEN_EXPERIMENT_DATA, path.string());
  }
  bus().sendNotification(AppStr::OPEN_EXPERIMENT_DATA, (storage / "missing.noteVO").string());
  EXPECT_EQ(prompts.size(), files.size() + 1);
  EXPECT_EQ(bench->count(AppStr::UPDATE_EQUIPMENT_CONTAINER_NOTIFICATION), 0);
  EXPECT_EQ(bench->scene, scene(1));
  EXPECT_EQ(proxy->undoArray.size(), 1u);
  EXPECT_EQ(ExperimentData::NAME(), name);
}

TEST_F(ExperimentStoreTest, OpenChangeSaveOverwritesTheOpenedExperimentAndUndoWalksItsHistory) {
  recordScene(scene(1));
  recordScene(scene(2));
  saveForm("two states");
  const std::string saved = ExperimentData::NAME();
  bus().sendNotification(AppStr::NEW_PROJECT_NOTIFICATION);
  // Leaves another scene and another history on the bench, so what is seen after opening must come
  // from the file.
  recordScene(scene(9));

  auto listed = proxy->getExperimentDataVector(0);
  ASSERT_EQ(listed.size(), 1u);
  bus().sendNotification(AppStr::OPEN_EXPERIMENT_COMMAND, listed[0]);
  EXPECT_EQ(ExperimentData::NAME(), saved);
  EXPECT_EQ(bench->scene, scene(2));  // the saved scene record comes back equal
  undo();
  EXPECT_EQ(bench->scene, scene(1));
  // Back on scene(2) before the next change, so the third scene is recorded after both saved ones
  // and the history holds 1, 2 and 3.
  redo();

  recordScene(scene(3));
  saveForm("three states");
  listed = proxy->getExperimentDataVector(0);
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0]->title, "three states");
  EXPECT_EQ(listed[0]->undoArray.size(), 3u);
  EXPECT_EQ(listed[0]->equipmentShellDataArray, scene(3));
}

// Clearing empties the bench but keeps the name, so the next save overwrites; a new project also
// draws a name, so the next save gets a second file.
TEST_F(ExperimentStoreTest, NewThenSaveWritesBesideClearThenSaveOverwrites) {
  recordScene(scene(1));
  saveForm("one");
  const std::string first = ExperimentData::NAME();
  bus().sendNotification(AppStr::CLEAR_PROJECT_NOTIFICATION);
  saveForm("cleared");
  auto cleared = proxy->getExperimentData(0, first);
  ASSERT_TRUE(cleared);
  EXPECT_EQ(cleared->title, "cleared");
  // An empty bench is still a valid save: the file holds an empty array rather than the earlier
  // scene.
  EXPECT_EQ(cleared->equipmentShellDataArray, Value::array());
  EXPECT_EQ(proxy->getExperimentDataVector(0).size(), 1u);

  clock->advance(7);
  bus().sendNotification(AppStr::NEW_PROJECT_NOTIFICATION);
  recordScene(scene(4));
  saveForm("fresh");
  EXPECT_NE(ExperimentData::NAME(), first);
  EXPECT_EQ(proxy->getExperimentDataVector(0).size(), 2u);
}

// The history from before leads to a bench the opened one replaced: the
// opened bench is where undo stops.
TEST_F(ExperimentStoreTest, OpenByPathShowsTheFileAndKeepsTheNameButNotTheOldHistory) {
  const fs::path path = storage / "elsewhere" / "given.noteVO";
  writeBytes(path, *physics::PhysicsDataProxy::encode(sample("given")));
  recordScene(scene(1));
  recordScene(scene(2));
  const std::string name = ExperimentData::NAME();
  bus().sendNotification(AppStr::OPEN_EXPERIMENT_DATA, path.string());
  EXPECT_EQ(bench->scene, scene(7));
  EXPECT_EQ(ExperimentData::NAME(), name);
  // The file carries the undo states scene(6) and scene(7). Had they been taken over, this undo
  // would show scene(6); by this path only the scene is used.
  undo();
  EXPECT_EQ(bench->scene, scene(7));
  EXPECT_TRUE(proxy->undoArray.empty());
}

TEST_F(ExperimentStoreTest, TheSaveFormIsFilledFromTheCurrentExperimentsFile) {
  struct Form : physics::IExperimentCreateForm {
    void setTitleInputText(const std::string& t) override { title = t; }
    void setContextInputText(const std::string& t) override { content = t; }
    // The fields start as "stale" so that a form set to empty text can be told from one that was
    // never filled.
    std::string title = "stale", content = "stale";
  };
  auto form = std::make_shared<Form>();
  const auto send = [&] {
    bus().sendNotification(AppStr::EXPERIMENT_CREATE_POPUP_ADDED_TO_STAGE,
                           std::static_pointer_cast<physics::IExperimentCreateForm>(form));
  };
  // No file exists yet for the current experiment, so both fields must be emptied, not left alone.
  send();
  EXPECT_EQ(form->title, "");
  EXPECT_EQ(form->content, "");
  saveForm("named");
  send();
  EXPECT_EQ(form->title, "named");
  EXPECT_EQ(form->content, "notes");
}

// Months count from 1 and neither form pads with zeros: March is 3, not 2 or 03.
TEST(ExperimentDataDate, ChineseAndEnglishDates) {
  EXPECT_EQ(ExperimentData::dateText("zh_CN", 2015, 3, 9), "2015-3-9");
  EXPECT_EQ(ExperimentData::dateText("en_US", 2015, 3, 9), "3/9/2015");
  EXPECT_EQ(ExperimentData::dateText("en_US", 2015, 12, 31), "12/31/2015");
}

}  // namespace
}  // namespace history_test
