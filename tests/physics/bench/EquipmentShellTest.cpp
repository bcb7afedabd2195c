// The equipment shell: double taps, the save record and its position,
// preset-value lists kept apart from the records, the restore halves, and
// what a shell does when it leaves the bench.

#include <gtest/gtest.h>

#include "physics/bench/BenchFixture.h"

namespace bench_test {
namespace {

using physics::AppStr;

// Builds a preset list: three items labelled R0 to R2 holding 10, 20 and 30, followed in slot 3 by
// the index of the current item. presets(2) therefore selects the item with 30. The index is not
// checked against the items, so a test can also ask for a list that points nowhere.
Value presets(int current) {
  Value list = Value::array();
  for (int i = 0; i < 3; ++i) {
    Value item = Value::object();
    item["label"] = "R" + std::to_string(i);
    item["data"] = Value::array({Value(10.0 * (i + 1))});
    list.push(item);
  }
  list.push(Value(current));
  return list;
}

class EquipmentShellTest : public BenchFixture {};

// Each began phase is compared with the one just before it, and the limit is strict: 199 ms asks,
// 200 ms does not. A request does not use up the pair, so three taps with gaps of 100 and 150 ms
// give two requests.
TEST_F(EquipmentShellTest, BeganPhasesLessThan200msApartAskForThePanel) {
  struct Case {
    const char* what;
    double firstAt;
    std::vector<double> gaps;  // ms between began phases
    std::size_t requests;
  };
  const Case cases[] = {
      {"199 ms apart", 1000, {199}, 1},
      {"200 ms apart", 1000, {200}, 0},
      {"triple tap within 200 ms each", 1000, {100, 150}, 2},
      {"the first touch never asks, even early in the program", 50, {}, 0},
      {"a slow first pair, a quick second", 1000, {500, 120}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row sets up the fixture again, because the exact counts below need a recorder without
    // the requests of earlier rows.
    SetUp();
    auto shell = place(Gadget::make(), 200, 200);
    // The row that starts at 50 matters for the first touch: measured against a last-touch time of
    // 0 it would look like a quick second tap.
    clock->set(c.firstAt);
    tap(250, 250);
    // Gaps are relative to the previous tap. {500, 120} taps at 1000, 1500 and 1620, and just the
    // last pair is close enough.
    for (double gap : c.gaps) {
      clock->advance(gap);
      tap(250, 250);
    }
    EXPECT_EQ(recorder->count(AppStr::SHOW_COMMON_PROPERTYSET), c.requests);
    EXPECT_EQ(recorder->count(AppStr::SHOW_PROPERTYSET), 0u);
    // The recorder's lists run in parallel: shells[i] is the shell that came with the notification
    // names[i].
    for (std::size_t i = 0; i < recorder->names.size(); ++i)
      if (recorder->names[i] == AppStr::SHOW_COMMON_PROPERTYSET) {
        EXPECT_EQ(recorder->shells[i], shell);
      }
    TearDown();
  }
}

// The same quick pair of taps as for a plain apparatus; the preset list alone decides which panel
// is asked for. The two requests exclude each other, hence the check for zero.
TEST_F(EquipmentShellTest, ApparatusWithPresetsAsksForTheNumericPanel) {
  auto g = Gadget::make();
  g->list = presets(0);
  place(g, 200, 200);
  clock->set(1000);
  tap(250, 250);
  clock->advance(50);
  tap(250, 250);
  EXPECT_EQ(recorder->count(AppStr::SHOW_PROPERTYSET), 1u);
  EXPECT_EQ(recorder->count(AppStr::SHOW_COMMON_PROPERTYSET), 0u);
}

// Both the apparatus and its shell can supply a position. The shell is what stands at 300, 400 on
// the bench, so its numbers have to win, while other members of the apparatus such as `own` pass
// through unchanged.
TEST_F(EquipmentShellTest, RecordTakesTheShellsPositionOverTheApparatusOwn) {
  auto g = Gadget::make();
  g->writesXY = true;
  auto shell = place(g, 300, 400);
  Value r = shell->getData();
  EXPECT_EQ(r["classType"].toString(), "cn.com.mirelo.test::Gadget");
  EXPECT_EQ(r["own"].toString(), "mine");
  EXPECT_EQ(r["x"].toNumber(), 300);
  EXPECT_EQ(r["y"].toNumber(), 400);
  // Without the member the record has no `numerical` key; with a null list it is null.
  EXPECT_FALSE(r.has("numerical"));
  g->list = Value::null();
  EXPECT_TRUE(shell->getData()["numerical"].isNull());
  EXPECT_TRUE(shell->numerical().isNull());
}

// Guards against a list shared between a record and the live apparatus. If they shared one,
// editing a preset would also rewrite snapshots already taken, and undoing to them would bring
// back the edited value.
TEST_F(EquipmentShellTest, RecordsKeepTheirOwnPresetLists) {
  auto g = Gadget::make();
  g->list = presets(1);
  auto shell = place(g);
  Value snapshot = bench->getEquipmentShellDataArray();
  Value taken = snapshot[0]["numerical"];

  Value edited = Value::object();
  edited["label"] = "R9";
  edited["data"] = Value::array({Value(99.0)});
  shell->setNumericalItem(0, edited);
  EXPECT_EQ((*g->list)[0]["label"].toString(), "R9");
  EXPECT_EQ(snapshot[0]["numerical"], taken) << "the snapshot changed with the apparatus";
  // The comparison above would also hold if both values shared the apparatus's list and had
  // changed together. The literal label rules that out.
  EXPECT_EQ(taken[0]["label"].toString(), "R0");

  // Restoring brings the old list back, as a list of the apparatus's own.
  shell->setData(snapshot[0]);
  EXPECT_EQ(*g->list, taken);
  // The same edit after the restore shows that setData copied the record's list instead of
  // adopting it; otherwise R9 would appear in the snapshot.
  shell->setNumericalItem(0, edited);
  EXPECT_EQ(snapshot[0]["numerical"][0]["label"].toString(), "R0");

  // A record without the key leaves the list alone.
  Value bare = snapshot[0];
  bare.erase("numerical");
  shell->setData(bare);
  EXPECT_EQ((*g->list)[0]["label"].toString(), "R9");

  // Out-of-range items and the current-index slot are not items.
  shell->setNumericalItem(3, edited);
  shell->setNumericalItem(-1, edited);
  // Slot 3 still holds the 1 given to presets(1). Writing an item there would have destroyed the
  // selection.
  EXPECT_EQ((*g->list)[3], Value(1));
}

// Until values are assigned, the getter falls back to the data of the current preset: index 2
// gives [30]. After an assignment it returns the assigned values, and the apparatus has received
// them too.
TEST_F(EquipmentShellTest, AssignedValuesStartFromTheCurrentItem) {
  auto g = Gadget::make();
  g->list = presets(2);
  auto shell = place(g);
  EXPECT_EQ(shell->deassignData(), Value::array({Value(30.0)}));
  Value values = Value::array({Value(1.5), Value(2.5)});
  shell->setDeassignData(values);
  EXPECT_EQ(g->assigned, values);
  EXPECT_EQ(shell->deassignData(), values);
  // A list whose current index points nowhere gives nothing.
  auto h = Gadget::make();
  // The items are numbered 0 to 2, so index 7 has no data to fall back on and the result is
  // undefined, not an error.
  h->list = presets(7);
  EXPECT_TRUE(place(h)->deassignData().isUndefined());
}

// A restore has two halves. The first applies the record's position to the shell and calls the
// apparatus's early hook; the second hands over the data. A null record leaves the position alone
// but still reaches the early hook.
TEST_F(EquipmentShellTest, RestoreHalves) {
  auto g = Gadget::make();
  auto shell = place(g, 10, 20);
  shell->setDataBeforeAddToStage(Value::null());
  EXPECT_EQ(shell->x(), 10);
  EXPECT_EQ(shell->y(), 20);
  EXPECT_EQ(g->log, std::vector<std::string>{"before"});

  Value r = Value::object();
  r["x"] = 70;
  r["y"] = 80;
  r["own"] = "restored";
  shell->setDataBeforeAddToStage(r);
  EXPECT_EQ(shell->x(), 70);
  shell->setData(r);
  EXPECT_EQ(g->own, "restored");
  // The order is part of the contract: the resource update comes after setData, so it can work
  // with the restored values.
  EXPECT_EQ(g->log, (std::vector<std::string>{"before", "before", "setData", "update_res"}));
}

// Four shells go on the bench and two records come out, still in stacking order. One shell is
// skipped because its apparatus opts out, the other because its content is a bare sprite.
TEST_F(EquipmentShellTest, OnlySaveableApparatusEnterTheSnapshot) {
  place(Gadget::make("A"), 1, 1);
  auto helper = Gadget::make("Helper");
  helper->setAllowSaveData(false);
  place(helper);
  // An apparatus that is not an EABase has no record to give.
  auto plain = physics::EquipmentShell::create();
  auto sprite = platform::display::Sprite::create();
  plain->setComponent(sprite);
  plain->addChild(sprite);
  bench->equipmentContainer->addChild(plain);
  EXPECT_FALSE(plain->getAllowSaveData());
  place(Gadget::make("B"), 2, 2);

  Value snapshot = bench->getEquipmentShellDataArray();
  ASSERT_EQ(snapshot.size(), 2u);
  EXPECT_EQ(snapshot[0]["classType"].toString(), "cn.com.mirelo.test::A");
  EXPECT_EQ(snapshot[1]["classType"].toString(), "cn.com.mirelo.test::B");
}

// Taking the shell off its container is enough to finish it; no separate dispose call is made
// here.
TEST_F(EquipmentShellTest, LeavingTheStageFinishesTheShell) {
  auto g = Gadget::make();
  auto shell = place(g, 200, 200);
  EXPECT_EQ(shell->child(), g);
  EXPECT_TRUE(shell->propertySetData.has("propertyOverlayX"));
  EXPECT_FALSE(shell->propertySetData.has("propertySetX")) << "no proSet";
  bench->equipmentContainer->removeChild(shell.get());
  EXPECT_TRUE(shell->finished());
  EXPECT_FALSE(shell->component());
  EXPECT_FALSE(shell->child());
  // The test still holds the shell, and the bench holds the container, so neither weak link can
  // have expired by itself. An empty lock() means that both were cleared on purpose.
  EXPECT_FALSE(g->container.lock());
  EXPECT_FALSE(g->realer.lock());
  // With its component gone the shell answers null, so a late caller gets no record.
  EXPECT_TRUE(shell->getData().isNull());
}

// Calls the drag step directly, without a touch, to show that the offset arrives unchanged, sign
// included, and once per step.
TEST_F(EquipmentShellTest, DragStepsReachTheApparatus) {
  auto g = Gadget::make();
  auto shell = place(g);
  shell->updateWireXY(3, -4);
  EXPECT_EQ(g->log, std::vector<std::string>{"dragIng"});
  ASSERT_EQ(g->offsets.size(), 1u);
  EXPECT_EQ(g->offsets[0], std::make_pair(3.0, -4.0));
}

}  // namespace
}  // namespace bench_test
