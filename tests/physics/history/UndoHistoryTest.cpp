// The undo history: twenty states deep plus the base pushed out, a new
// change cutting the redo branch, empty-history no-ops, copies not aliases.

#include "HistoryFixture.h"

namespace history_test {
namespace {

using physics::AppStr;

class UndoHistoryTest : public HistoryFixture {};

TEST_F(UndoHistoryTest, TwentyOneRecordingsUndoToTheShiftedBaseAndRedoBack) {
  for (int i = 1; i <= 21; ++i) recordScene(scene(i));
  ASSERT_EQ(proxy->undoArray.size(), 20u);
  EXPECT_EQ(proxy->undoArray.front(), scene(2));
  EXPECT_EQ(proxy->undoArray.back(), scene(21));
  EXPECT_EQ(proxy->undoArrayShift, scene(1));
  // A recording tells the bench only to update its undo and redo items.
  EXPECT_FALSE(bench->seen.back().hasBody);
  EXPECT_TRUE(bench->seen.back().type.empty());

  for (int shown = 20; shown >= 1; --shown) {
    undo();
    EXPECT_EQ(bench->scene, scene(shown)) << "undo to " << shown;
    EXPECT_EQ(bench->seen.back().type, AppStr::UNDO);
  }
  EXPECT_TRUE(proxy->undoArray.empty());
  EXPECT_EQ(proxy->undoArrayShift, scene(1));  // undo never changes the base

  const auto seenBefore = bench->seen.size();
  undo();  // a twenty-first undo has nothing left
  EXPECT_EQ(bench->seen.size(), seenBefore);

  for (int shown = 2; shown <= 21; ++shown) {
    redo();
    EXPECT_EQ(bench->scene, scene(shown)) << "redo to " << shown;
    EXPECT_EQ(bench->seen.back().type, AppStr::RESTORE);
  }
  EXPECT_EQ(proxy->undoArray.size(), 20u);
  EXPECT_TRUE(proxy->restoreArray.empty());
}

TEST_F(UndoHistoryTest, ANewRecordingAfterUndoCutsTheRedoBranchAndKeepsTheBase) {
  for (int i = 1; i <= 21; ++i) recordScene(scene(i));
  undo();
  undo();
  undo();
  ASSERT_EQ(bench->scene, scene(18));
  recordScene(scene(100));  // a plain tap on the bench records too
  EXPECT_TRUE(proxy->restoreArray.empty());
  EXPECT_EQ(proxy->undoArrayShift, scene(1)) << "the state the user started from stays";
  ASSERT_EQ(proxy->undoArray.size(), 18u);
  EXPECT_EQ(proxy->undoArray.front(), scene(2));
  EXPECT_EQ(proxy->undoArray[16], scene(18));
  EXPECT_EQ(proxy->undoArray.back(), scene(100));

  const auto redosBefore = bench->seen.size();
  redo();  // nothing to redo any more
  EXPECT_EQ(bench->seen.size(), redosBefore);

  for (int i = 0; i < 18; ++i) undo();
  EXPECT_EQ(bench->scene, scene(1)) << "the last undo returns to the base, not an empty bench";
  EXPECT_EQ(bench->seen.back().type, AppStr::UNDO);
  const auto seenAtBase = bench->seen.size();
  undo();
  EXPECT_EQ(bench->seen.size(), seenAtBase) << "undo never goes past the base";
}

TEST_F(UndoHistoryTest, OneRecordingThenUndoEmptiesTheBenchAndRedoBringsItBack) {
  recordScene(scene(1));
  undo();
  EXPECT_FALSE(bench->seen.back().hasBody);
  EXPECT_EQ(bench->scene, Value::array());
  redo();
  EXPECT_EQ(bench->scene, scene(1));
}

TEST_F(UndoHistoryTest, UndoAndRedoOnAnEmptyHistorySendNothing) {
  undo();
  redo();
  bus().sendNotification(AppStr::UNDO_RESTORE_COMMAND, scene(1), "SOMETHING_ELSE");
  EXPECT_TRUE(bench->seen.empty());
  EXPECT_TRUE(proxy->undoArray.empty());
}

TEST_F(UndoHistoryTest, UndoAndRedoSendTheirAnalytics) {
  recordScene(scene(1));
  undo();
  redo();
  std::vector<std::string> labels;
  for (const Seen& s : bench->seen)
    if (s.name == AppStr::SEND_STATS) {
      EXPECT_EQ(s.body["command"], Value("btnclick_elec2"));
      labels.push_back(s.body["label"].toString());
    }
  EXPECT_EQ(labels, (std::vector<std::string>{"后退", "撤销"}));
}

TEST_F(UndoHistoryTest, RecordedStatesAreCopiesOfWhatWentInAndCameOut) {
  Value state = scene(1);
  recordScene(state);
  recordScene(scene(2));
  state[0]["x"] = 999;  // the recorder changes its own snapshot later
  EXPECT_EQ(proxy->undoArray.front(), scene(1));
  undo();
  bench->scene[0]["x"] = 555;  // the bench edits what it was handed
  EXPECT_EQ(proxy->undoArray.front(), scene(1));
  EXPECT_EQ(proxy->restoreArray.back(), scene(2));
}

TEST_F(UndoHistoryTest, AStepEqualToTheLastStateIsNotRecorded) {
  recordScene(scene(1));
  recordScene(scene(1));  // a tap that changed nothing
  EXPECT_EQ(proxy->undoArray.size(), 1u);
  recordScene(scene(2));
  recordScene(scene(1));  // back to an earlier state is a change
  EXPECT_EQ(proxy->undoArray.size(), 3u);

  // A full history compares with its last entry, an emptied one with the base.
  for (int i = 3; i <= 22; ++i) recordScene(scene(i));
  while (!proxy->undoArray.empty()) undo();
  const auto redoable = proxy->restoreArray.size();
  recordScene(proxy->undoArrayShift);
  EXPECT_TRUE(proxy->undoArray.empty());
  EXPECT_EQ(proxy->restoreArray.size(), redoable) << "an unrecorded step keeps the redo branch";
}

TEST_F(UndoHistoryTest, NewAndClearEmptyTheHistoryAndOnlyNewRenames) {
  recordScene(scene(1));
  recordScene(scene(2));
  undo();
  const std::string name = physics::ExperimentData::NAME();
  bus().sendNotification(AppStr::CLEAR_PROJECT_NOTIFICATION);
  EXPECT_TRUE(proxy->undoArray.empty());
  EXPECT_TRUE(proxy->restoreArray.empty());
  EXPECT_EQ(physics::ExperimentData::NAME(), name);
  clock->advance(5);
  bus().sendNotification(AppStr::NEW_PROJECT_NOTIFICATION);
  EXPECT_NE(physics::ExperimentData::NAME(), name);
}

}  // namespace
}  // namespace history_test
