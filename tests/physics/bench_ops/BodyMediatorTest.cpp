// The bench mediator and the add command: adds and their one snapshot,
// the delete kinds, rebuilding from the undo history, new against clear,
// logout, property changes and the bench screen leaving and coming back.
#include "BenchOpsFixture.h"
#include "physics/data/EquipmentDeleteStr.h"
#include "physics/interfaces/ITools.h"
#include "physics/mediator/BodyMediator.h"
#include "physics/model/vo/AddEquipmentVO.h"

namespace bench_ops_test {
namespace {

using physics::AppStr;
using physics::BodyMediator;
using platform::core::Body;

// Records each refresh of the two buttons as an {undo, redo} pair, so a test can check both the
// values sent and how often they were sent.
class FakeTools : public platform::display::Sprite, public physics::ITools {
 public:
  static std::shared_ptr<FakeTools> make() { return std::shared_ptr<FakeTools>(new FakeTools()); }
  void undoButtonAndRestoreButtonEnabled(bool undo, bool redo) override { calls.push_back({undo, redo}); }
  std::vector<std::pair<bool, bool>> calls;
};

class BodyMediatorTest : public BenchOpsFixture {
 protected:
  void SetUp() override {
    BenchOpsFixture::SetUp();
    tools = FakeTools::make();
    // The fake is the sprite and the ITools at once, so the same object fills both parameters.
    bench->setSettingToolView(tools, tools);
    mediator = std::make_shared<BodyMediator>(bench);
    // The callbacks read the counters when they are called, so a test sets the state of the
    // history just by assigning undoCount and redoCount.
    mediator->undoHistory.canUndo = [this] { return undoCount > 0; };
    mediator->undoHistory.canRedo = [this] { return redoCount > 0; };
    // Both counters drop to zero here, so a button refresh that follows the clear reports {false,
    // false}, while one sent before it would still report the old state.
    mediator->undoHistory.clear = [this] {
      undoCount = redoCount = 0;
      ++clears;
    };
    mediator->undoHistory.newName = [this] { ++newNames; };
    // Registration comes last, so that anything it sets off already finds the tool view and the
    // history callbacks in place.
    facade().registerMediator(mediator);
  }
  platform::mvc::Facade& facade() { return physics::PhysicsFacade::getInstance(); }
  void send(const std::string& name, Body body = {}, const std::string& type = {}) {
    facade().sendNotification(name, std::move(body), type);
  }
  // Goes straight to BenchScene instead of sending the add notification. No snapshot is recorded,
  // so tests can fill the bench and still expect a count of zero.
  std::shared_ptr<Item> put(const std::string& tag) {
    auto item = Item::make();
    item->tag = tag;
    physics::BenchScene::addEquipmentShell(*bench, item, {});
    return item;
  }
  std::size_t snapshots() const { return recorder->count(AppStr::UNDO_RESTORE_COMMAND); }
  // Needs at least one recorded body, because back() must not be called on an empty container.
  // Check snapshots() first.
  const Value& lastSnapshot() const { return recorder->bodies.back(); }

  std::shared_ptr<FakeTools> tools;
  std::shared_ptr<BodyMediator> mediator;
  int undoCount = 0, redoCount = 0, clears = 0, newNames = 0;
};

// Builds the request a toolbox drop sends, with dragDistance and isCreateNew set. A test that
// needs another kind of request overwrites the field before sending.
Value drop(const char* cls, double x, double y) {
  Value r = Value::object();
  r["definitionName"] = cls;
  Value p = Value::object();
  p["x"] = x;
  p["y"] = y;
  r["footholdGlobalPoint"] = p;
  r["dragDistance"] = 40;
  r["isCreateNew"] = true;
  return r;
}

TEST_F(BodyMediatorTest, IsTheBenchForTheBridgeAndRegistersTheContainersMediator) {
  EXPECT_EQ(physics::PhysicsBridge::getContainerView(), bench);
  EXPECT_EQ(physics::PhysicsBridge::getEquipmentShellConatiner(), bench->equipmentContainer);
  EXPECT_TRUE(facade().retrieveMediator("baseEquipmentMediator"));
  put("a");
  EXPECT_EQ(physics::PhysicsBridge::getEquipmentShellArray().size(), 1u);
}

TEST_F(BodyMediatorTest, AToolboxDropBuildsTheItemAndRecordsOneSnapshotAfterIt) {
  send(AppStr::ADD_EQUIPMENT_TO_EQUIPMENT_SHELL, drop(kMech, 500, 400));
  ASSERT_EQ(shellCount(), 1u);
  auto mech = itemAt<Mech>(0);
  ASSERT_TRUE(mech);
  // The item is built exactly once. The test for isCreateNew false below expects 0 from the same
  // counter.
  EXPECT_EQ(mech->inits, 1);
  EXPECT_EQ(mech->x(), 500);
  ASSERT_EQ(snapshots(), 1u);
  EXPECT_EQ(recorder->types.back(), AppStr::SAVE_RESTORE_UNDO);
  EXPECT_EQ(lastSnapshot().size(), 1u);  // taken once the item stood on the bench

  // An unknown class adds nothing and records nothing.
  send(AppStr::ADD_EQUIPMENT_TO_EQUIPMENT_SHELL, drop("cn.com.mirelo.test::Nothing", 1, 1));
  EXPECT_EQ(shellCount(), 1u);
  EXPECT_EQ(snapshots(), 1u);
}

TEST_F(BodyMediatorTest, AddRequestFieldsDecideSnapshotPlacementAndBuild) {
  // A part added with saveData false records nothing.
  auto part = Item::make();
  auto vo = std::make_shared<physics::AddEquipmentVO>(
      std::static_pointer_cast<platform::display::DisplayObject>(part), Point{500, 400});
  vo->saveData = false;
  send(AppStr::ADD_EQUIPMENT_TO_EQUIPMENT_SHELL, Body(vo));
  EXPECT_EQ(shellCount(), 1u);
  EXPECT_EQ(snapshots(), 0u);

  // An item that refuses saving records nothing whatever the request says.
  auto shy = Item::make();
  shy->setAllowSaveData(false);
  send(AppStr::ADD_EQUIPMENT_TO_EQUIPMENT_SHELL,
       Body(std::make_shared<physics::AddEquipmentVO>(
           std::static_pointer_cast<platform::display::DisplayObject>(shy))));
  EXPECT_EQ(shellCount(), 2u);
  EXPECT_EQ(snapshots(), 0u);

  // No dragDistance: the request's point wins over the item's own foothold.
  auto footed = Item::make();
  footed->foot = Point{100, 100};
  send(AppStr::ADD_EQUIPMENT_TO_EQUIPMENT_SHELL,
       Body(std::make_shared<physics::AddEquipmentVO>(
           std::static_pointer_cast<platform::display::DisplayObject>(footed), Point{500, 400})));
  EXPECT_EQ(footed->realer.lock()->x(), 450);
  EXPECT_EQ(snapshots(), 1u);

  // isCreateNew false: placed, not built.
  Value request = drop(kMech, 600, 300);
  request["isCreateNew"] = false;
  send(AppStr::ADD_EQUIPMENT_TO_EQUIPMENT_SHELL, request);
  // Index 3, because part, shy and footed already hold 0 to 2.
  auto mech = itemAt<Mech>(3);
  ASSERT_TRUE(mech);
  EXPECT_EQ(mech->x(), 600);
  EXPECT_EQ(mech->inits, 0);
}

TEST_F(BodyMediatorTest, DeleteKindsDecideSnapshotAndSound) {
  struct Case {
    const char* kind;
    std::size_t snapshots;
    // Left empty where no snapshot is expected, which also keeps the loop from reading
    // lastSnapshot() when nothing was recorded.
    std::optional<std::size_t> recordsInSnapshot;
    bool sound;
  };
  // Each row deletes "gone" while "keep" stays. A snapshot with 1 record was therefore taken after
  // the removal; one taken before it would hold 2. The empty kind shows that the sound does not
  // depend on a snapshot.
  const Case cases[] = {
      {physics::EquipmentDeleteStr::SAVE_NONE, 0, {}, false},
      {physics::EquipmentDeleteStr::SAVE_DATA, 1, 1, true},  // the bench after the delete: undo brings it back
      {physics::EquipmentDeleteStr::SAVE_DATA_AFTER_DELETE, 1, 1, false},
      {"", 0, {}, true},
  };
  put("keep");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    // The recorder and the sounds outlive a row, so they are emptied here to make the counts below
    // belong to this row alone.
    recorder->names.clear();
    recorder->bodies.clear();
    sounds.clear();
    auto gone = put("gone");
    send(AppStr::DEL_ONE_EQUIPMENT, Body(std::static_pointer_cast<platform::display::DisplayObject>(gone)),
         c.kind);
    EXPECT_EQ(shellCount(), 1u);  // the apparatus named its whole shell
    EXPECT_EQ(snapshots(), c.snapshots);
    if (c.recordsInSnapshot) {
      EXPECT_EQ(lastSnapshot().size(), *c.recordsInSnapshot);
    }
    EXPECT_EQ(sounds.size(), c.sound ? 1u : 0u);
  }

  // A target that is gone already removes nothing and records nothing.
  auto shell = bench->getEquipmentShellArray()[0];
  // This time the body is the shell itself, not the apparatus inside it. The local pointer keeps
  // the shell alive after its removal, so the next delete names a real object that is no longer on
  // the bench.
  send(AppStr::DEL_ONE_EQUIPMENT, Body(shell), physics::EquipmentDeleteStr::SAVE_DATA);
  EXPECT_EQ(shellCount(), 0u);
  // Drops the snapshot of the delete that succeeded, so the zero below covers just the two sends
  // that follow.
  recorder->names.clear();
  send(AppStr::DEL_ONE_EQUIPMENT, Body(shell), physics::EquipmentDeleteStr::SAVE_DATA);
  send(AppStr::DEL_ONE_EQUIPMENT, Body(), physics::EquipmentDeleteStr::SAVE_DATA_AFTER_DELETE);
  EXPECT_EQ(snapshots(), 0u);
}

TEST_F(BodyMediatorTest, UndoHistoryAnswersRebuildTheBenchAndRefreshTheButtons) {
  put("a");
  // Taken while "a" stands alone, so rebuilding from it must also remove the "b" added next.
  const Value one = bench->getEquipmentShellDataArray();
  put("b");
  // With both counts above zero, each refresh should report {true, true}.
  undoCount = 1;
  redoCount = 1;
  tools->calls.clear();

  send(AppStr::REDO_UNDO_DATE_UPDATE, one, AppStr::UNDO);
  EXPECT_EQ(shellCount(), 1u);
  EXPECT_EQ(itemAt(0)->tag, "a");
  // Null data stands for an empty bench and clears it; it is not ignored.
  send(AppStr::REDO_UNDO_DATE_UPDATE, Value::null(), AppStr::UNDO);
  EXPECT_EQ(shellCount(), 0u);
  send(AppStr::REDO_UNDO_DATE_UPDATE, one, AppStr::RESTORE);
  EXPECT_EQ(shellCount(), 1u);
  send(AppStr::REDO_UNDO_DATE_UPDATE, Value::null());  // no type: only the buttons
  EXPECT_EQ(shellCount(), 1u);
  // Four notifications give four refreshes, including the one without a type.
  EXPECT_EQ(tools->calls, (std::vector<std::pair<bool, bool>>(4, {true, true})));
  // A rebuild must not record itself, or stepping through the history would add to it.
  EXPECT_EQ(snapshots(), 0u);

  send(AppStr::UPDATE_EQUIPMENT_CONTAINER_NOTIFICATION, Value::array());
  EXPECT_EQ(shellCount(), 0u);
}

TEST_F(BodyMediatorTest, AnOpenedExperimentNamesHowManyItemsItLeftOutAndAnUndoDoesNot) {
  std::vector<std::size_t> prompts;
  BodyMediator::leftOutPrompt() = [&](std::size_t n) { prompts.push_back(n); };
  put("a");
  const Value whole = bench->getEquipmentShellDataArray();
  Value partly = whole;
  Value unknown = Value::object();
  // Two kinds of unreadable record follow: an object whose class is unknown and a bare number that
  // is no object. Of the three entries one can be rebuilt, so the prompt must name 2.
  unknown["classType"] = "cn.com.mirelo.test::NoSuchThing";
  partly.push(unknown);
  partly.push(Value(7.0));

  send(AppStr::UPDATE_EQUIPMENT_CONTAINER_NOTIFICATION, whole);
  EXPECT_TRUE(prompts.empty());
  send(AppStr::UPDATE_EQUIPMENT_CONTAINER_NOTIFICATION, partly);
  EXPECT_EQ(shellCount(), 1u);  // what could be opened is there
  EXPECT_EQ(prompts, std::vector<std::size_t>{2});
  // The same damaged data arrives as an undo; the count stays at 1 because this path does not
  // prompt.
  send(AppStr::REDO_UNDO_DATE_UPDATE, partly, AppStr::UNDO);
  EXPECT_EQ(prompts.size(), 1u);
}

TEST_F(BodyMediatorTest, NewAndClearEmptyBenchAndHistoryOnlyNewRenames) {
  for (const char* name : {AppStr::NEW_PROJECT_NOTIFICATION, AppStr::CLEAR_PROJECT_NOTIFICATION}) {
    SCOPED_TRACE(name);
    put("a");
    undoCount = 2;
    redoCount = 1;
    tools->calls.clear();
    send(name);
    EXPECT_EQ(shellCount(), 0u);
    EXPECT_EQ(undoCount + redoCount, 0);
    // One refresh for each message, sent after the history was cleared. Sent earlier, it would
    // read {true, true} from the counts 2 and 1.
    EXPECT_EQ(tools->calls, (std::vector<std::pair<bool, bool>>{{false, false}}));
  }
  // Totals over both passes of the loop: each message clears the history, but just one of them
  // asks for a new name.
  EXPECT_EQ(clears, 2);
  EXPECT_EQ(newNames, 1);
  EXPECT_EQ(snapshots(), 0u);
}

TEST_F(BodyMediatorTest, LogoutEmptiesTheBenchAndTheHistory) {
  put("a");
  undoCount = 3;
  send(AppStr::LOGIN_OUT);
  EXPECT_EQ(shellCount(), 0u);
  EXPECT_EQ(clears, 1);  // the next user cannot undo into this bench
  EXPECT_EQ(tools->calls.back(), (std::pair<bool, bool>{false, false}));
  EXPECT_EQ(newNames, 0);
}

TEST_F(BodyMediatorTest, PropertyChangeRecordsTheCurrentBench) {
  put("a");
  // The body names one shell, yet what is recorded is an array of the bench's records, hence the
  // index before the tag.
  send(AppStr::EQUIPMENT_PROPERTY_CHANGE, Body(bench->getEquipmentShellArray()[0]));
  ASSERT_EQ(snapshots(), 1u);
  EXPECT_EQ(lastSnapshot()[0]["tag"].toString(), "a");
}

TEST_F(BodyMediatorTest, TheBenchKeepsItsContentWhileOffTheStage) {
  put("a");
  put("b");
  layer->removeChild(bench.get());
  // Leaving the stage moves the content into this array and empties the bench; coming back
  // rebuilds the shells from it in the same order.
  EXPECT_EQ(mediator->equipmentShellDataArray.size(), 2u);
  EXPECT_EQ(shellCount(), 0u);
  tools->calls.clear();
  layer->addChild(bench);
  ASSERT_EQ(shellCount(), 2u);
  EXPECT_EQ(itemAt(1)->tag, "b");
  EXPECT_EQ(tools->calls.size(), 1u);
  EXPECT_EQ(snapshots(), 0u);  // a kept bench is no step of the history

  // The header forgets it at logout: the next arrival finds nothing.
  layer->removeChild(bench.get());
  // Must come after the removal, since leaving the stage fills the array again and would undo an
  // earlier reset.
  mediator->equipmentShellDataArray = Value::null();
  layer->addChild(bench);
  EXPECT_EQ(shellCount(), 0u);
}

}  // namespace
}  // namespace bench_ops_test
