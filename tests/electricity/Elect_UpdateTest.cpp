// Discovery of closed circuits: the scan of the bench, the pruning of open,
// broken and dangling parts, the grouping into circuits of four or more,
// and the frame handler.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "electricity/Elect_Update.h"
#include "electricity/support/TestCircuit.h"
#include "platform/core/Context.h"

using electricity::Elect_Update;
using namespace test_circuit;

namespace {

struct Discovery : ::testing::Test {
  void SetUp() override { platform::core::Context::current().reset(); }

  // A battery and a lamp joined by two wires: bposter0 → lightPoster0,
  // lightPoster1 → bposter1.
  void batteryAndLamp() {
    b = bench->add(battery());
    l = bench->add(lamp());
    w1 = bench->wire(b->at("bposter0"), l->at("lightPoster0"));
    w2 = bench->wire(l->at("lightPoster1"), b->at("bposter1"));
  }
  std::set<std::string> ids(std::initializer_list<ElecComp*> elements) {
    std::set<std::string> out;
    for (auto* e : elements) out.insert(e->huiUID);
    return out;
  }

  std::shared_ptr<Bench> bench = std::make_shared<Bench>();
  Elect_Update core{bench};
  std::shared_ptr<Element> b, l;
  std::shared_ptr<Wire> w1, w2;
};

}  // namespace

TEST_F(Discovery, ABatteryAndALampOnTwoWiresAreOneCircuit) {
  batteryAndLamp();
  core.checkAllChanged();
  ASSERT_EQ(core.huiArr().size(), 1u);
  EXPECT_EQ(core.huiArr()[0].size(), 4u);
  const auto id = ids({b.get(), l.get(), w1.get(), w2.get()});
  ASSERT_EQ(id.size(), 1u);
  EXPECT_EQ(id.begin()->size(), 36u);
  for (ElecComp* e : {(ElecComp*)b.get(), (ElecComp*)l.get(), (ElecComp*)w1.get(), (ElecComp*)w2.get()}) {
    EXPECT_TRUE(e->valid);
    // The elements see the core's own lists.
    EXPECT_EQ(e->staCompArrT.lock().get(), &core.staCompArr());
    EXPECT_EQ(e->allCompArrT.lock().get(), &core.allCompArr());
  }
  EXPECT_TRUE(core.allCompArr().empty());  // grouping consumed it
  ASSERT_TRUE(core.effectiveAllElecs);
  EXPECT_EQ(core.effectiveAllElecs->size(), 4u);
  // Every examination gives the circuit a fresh id.
  core.checkAllChanged();
  EXPECT_NE(b->huiUID, *id.begin());
  EXPECT_EQ(ids({b.get(), l.get(), w1.get(), w2.get()}).size(), 1u);
}

TEST_F(Discovery, OpenPartsArePrunedAndFormNoCircuit) {
  // The same battery and lamp on one wire: each has a free terminal, and
  // the wire then loses both live connections.
  b = bench->add(battery());
  l = bench->add(lamp());
  auto w = bench->wire(b->at("bposter0"), l->at("lightPoster0"));
  core.checkAllChanged();
  EXPECT_TRUE(core.huiArr().empty());
  EXPECT_EQ(core.delWireArr().size(), 1u);
  EXPECT_EQ(core.delCompArr().size(), 2u);
  EXPECT_EQ(w->huiUID, "0");
  EXPECT_EQ(b->defs, 1);
  EXPECT_EQ(l->defs, 1);
  EXPECT_EQ(b->workPower, (std::vector<double>{0}));
  EXPECT_EQ(w->overs, 1);
  EXPECT_FALSE(b->valid);
}

TEST_F(Discovery, WiresThatCloseNothingArePruned) {
  struct Case {
    const char* name;
    std::function<std::shared_ptr<Wire>(Discovery&)> extra;
  };
  const std::vector<Case> cases = {
      {"both ends on one terminal",
       [](Discovery& d) { return d.bench->wire(d.b->at("bposter0"), d.b->at("bposter0")); }},
      {"a free end",
       [](Discovery& d) {
         auto w = d.bench->add(std::make_shared<Wire>());
         Bench::clip(w->at("h1_mc"), d.l->at("lightPoster1"));
         return w;
       }},
      {"an end without a connector",
       [](Discovery& d) {
         auto w = d.bench->wire(d.b->at("bposter1"), d.l->at("lightPoster0"));
         w->dropConnector("h2_mc");
         return w;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    bench = std::make_shared<Bench>();
    core.bodyView = bench;
    batteryAndLamp();
    auto extra = c.extra(*this);
    core.checkAllChanged();
    ASSERT_EQ(core.huiArr().size(), 1u);
    EXPECT_EQ(core.huiArr()[0].size(), 4u);
    EXPECT_EQ(extra->huiUID, "0");
    EXPECT_EQ(core.delWireArr().size(), 1u);
  }
}

TEST_F(Discovery, DamagedOrBrokenElementsArePrunedUntilRepaired) {
  batteryAndLamp();
  l->isDamage = true;
  core.checkAllChanged();
  EXPECT_TRUE(core.huiArr().empty());
  EXPECT_EQ(core.delWireArr().size(), 2u);  // the wires lost the lamp's side
  core.repairAll();
  EXPECT_FALSE(l->isDamage);
  EXPECT_EQ(l->reContents, 1);
  EXPECT_EQ(core.huiArr().size(), 1u);
  b->isBreak = true;
  core.repairAll();  // breaks are not damage
  EXPECT_TRUE(core.huiArr().empty());
}

TEST_F(Discovery, FewerThanFourSurvivorsFormNoCircuitButCompositesHearTheEnd) {
  auto supply = element("ElecPowerStudent", {"bposter0", "bposter1"});
  auto part = element("ElecPower", {"bposter0", "bposter1"});
  part->zuheBox = supply.get();
  supply->isZuHe = true;
  supply->zuheCompArr = {part};
  bench->add(supply);
  core.checkAllChanged();
  EXPECT_TRUE(core.hasZuhe);
  EXPECT_EQ(core.zuheCompArr().size(), 1u);
  EXPECT_EQ(core.staCompArr().front(), supply);
  EXPECT_TRUE(core.effectiveAllElecs->empty());
  EXPECT_TRUE(core.huiArr().empty());
  EXPECT_EQ(supply->branchOvers, 1);
  // Once as discovery ends without a circuit, once as the (empty) pass
  // over the circuits ends.
  EXPECT_EQ(supply->overs, 2);
  // An empty bench forms nothing either.
  Elect_Update empty{std::make_shared<Bench>()};
  empty.checkAllChanged();
  EXPECT_TRUE(empty.huiArr().empty());
  EXPECT_TRUE(empty.getAllGroupLinkWire().empty());
}

TEST_F(Discovery, ExaminationPreparesSourcesAndCapacitorsAndResetsPrunedCoils) {
  // A student supply's driving part, a capacitor and a lamp in series; a
  // coil hangs off the lamp on one wire.
  auto supply = bench->add(element("ElecPowerStudent", {"bposter0", "bposter1"}));
  auto part = element("ElecPower", {"bposter0", "bposter1"});
  part->zuheBox = supply.get();
  supply->isZuHe = true;
  supply->zuheCompArr = {part};
  supply->power_mode = 1;
  auto cap = bench->add(element("Capacitance", {"bposter0", "bposter1"}));
  cap->Vu = 2;
  cap->has_set_Vu = true;
  l = bench->add(lamp());
  bench->wire(part->at("bposter0"), cap->at("bposter0"));
  bench->wire(cap->at("bposter1"), l->at("lightPoster0"));
  bench->wire(l->at("lightPoster1"), part->at("bposter1"));
  auto coil = bench->add(element("SimpleCoilSkin", {"bposter0", "bposter1"}));
  coil->power12 = 1.5;
  coil->hasSetCoilPower = true;
  coil->isDianCiZhenDang = true;
  coil->Resistance = 1;
  coil->maxResistance = 40;
  bench->wire(coil->at("bposter0"), l->at("lightPoster1"));
  core.checkAllChanged();

  ASSERT_EQ(core.huiArr().size(), 1u);
  EXPECT_EQ(core.huiArr()[0].size(), 6u);
  EXPECT_EQ(supply->calls, (std::vector<std::string>{"stop_jp", "start_jp"}));
  // Stopped for the examination, started as its first pass ends.
  EXPECT_EQ(cap->calls, (std::vector<std::string>{"stopCharge", "startCharge"}));
  // Its old voltage is gone: the first pass found it anew, 0 with the
  // supply giving nothing.
  EXPECT_EQ(cap->Vu, 0);
  EXPECT_TRUE(cap->has_set_Vu);
  EXPECT_EQ(cap->Resistance, Elect_Update::kCapacitorResistance);
  EXPECT_EQ(core.CapacitanceArr(), (ElecComp::List{cap}));
  EXPECT_EQ(core.delCompArr(), (ElecComp::List{coil}));
  EXPECT_EQ(coil->power12, 0);
  EXPECT_FALSE(coil->hasSetCoilPower);
  EXPECT_FALSE(coil->isDianCiZhenDang);
  EXPECT_EQ(coil->Resistance, 40);
  EXPECT_EQ(coil->defs, 1);
  // The supply off: it is neither stopped nor started.
  supply->power_mode = 0;
  supply->calls.clear();
  core.checkAllChanged();
  EXPECT_TRUE(supply->calls.empty());
}

TEST_F(Discovery, ALockedElementEndsTheScan) {
  // Scan order: the top equipment shell first, the bottom hardware child
  // last. The lock sits in the middle of the equipment.
  auto low = element("ElecResistor", {"bposter0", "bposter1"});
  bench->hardware.push_back(low);
  batteryAndLamp();
  auto lock = bench->add(element("ElecSwitchBox", {"bposter0", "bposter1"}));
  lock->isLock = true;
  auto top = bench->add(element("ElecResistor", {"bposter0", "bposter1"}));
  core.checkAllChanged();
  EXPECT_EQ(core.staCompArr(), (ElecComp::List{top}));
  core.step_enterFrame();
  EXPECT_EQ(top->loopHandles, 1);
  EXPECT_EQ(lock->loopHandles, 0);
  EXPECT_EQ(b->loopHandles, 0);
  EXPECT_EQ(low->loopHandles, 0);
  EXPECT_TRUE(b->huiUID.empty());
}

TEST_F(Discovery, ATwoWaySwitchCutsTheLoneWireOnItsIdleTerminal) {
  // Battery → switch common pole (bposter1); thrown to bposter0 → lamp.
  b = bench->add(battery());
  l = bench->add(lamp());
  auto sw = bench->add(element("ElecSinglePloeDoubleThrowSwitch", {"bposter0", "bposter1", "bposter2"}));
  sw->type = 1;
  bench->wire(b->at("bposter0"), sw->at("bposter1"));
  bench->wire(sw->at("bposter0"), l->at("lightPoster0"));
  bench->wire(l->at("lightPoster1"), b->at("bposter1"));
  auto idle = bench->wire(sw->at("bposter2"), l->at("lightPoster1"));
  idle->huiUID = "before";
  core.checkAllChanged();
  ASSERT_EQ(core.huiArr().size(), 1u);
  EXPECT_EQ(core.huiArr()[0].size(), 6u);
  EXPECT_EQ(core.delCompArr(), (ElecComp::List{idle}));
  EXPECT_TRUE(core.delWireArr().empty());
  EXPECT_EQ(idle->defs, 1);
  EXPECT_EQ(idle->workPower, (std::vector<double>{0}));
  EXPECT_EQ(idle->huiUID, "before");

  // With a second wire on bposter2 both stay (one closes a loop with the
  // lamp, so all are in the circuit).
  auto second = bench->wire(sw->at("bposter2"), l->at("lightPoster0"));
  core.checkAllChanged();
  EXPECT_TRUE(core.delCompArr().empty());
  EXPECT_EQ(idle->huiUID, b->huiUID);
  EXPECT_EQ(second->huiUID, b->huiUID);
}

namespace {
// A gate with both inputs and the output wired to a battery and a lamp:
// input 0 on the battery's +, input 1 (when wired) on its −, the output
// through the lamp back to −.
struct GateBench {
  GateBench(Bench& bench, const char* kind, bool wireInput1) {
    b = bench.add(battery());
    l = bench.add(lamp());
    gate = bench.add(element(kind, {"bposter0", "bposter1", "bposter2", "bposter3"}));
    in0 = bench.wire(b->at("bposter0"), gate->at("bposter0"));
    if (wireInput1) in1 = bench.wire(b->at("bposter1"), gate->at("bposter1"));
    bench.wire(gate->at("bposter2"), l->at("lightPoster0"));
    bench.wire(l->at("lightPoster1"), b->at("bposter1"));
  }
  std::vector<Bindinger*> internal() const { return gate->at("bposter3").friendPostersArr; }
  std::shared_ptr<Element> b, l, gate;
  std::shared_ptr<Wire> in0, in1;
};
}  // namespace

TEST_F(Discovery, GatesWithOneInputUnwired) {
  {
    GateBench and_(*bench, "ElecAnd", false);
    core.checkAllChanged();
    EXPECT_TRUE(std::count(core.delCompArr().begin(), core.delCompArr().end(), and_.gate));
    EXPECT_TRUE(core.elecAndArr().empty());
  }
  bench = std::make_shared<Bench>();
  core.bodyView = bench;
  GateBench or_(*bench, "ElecOr", false);
  core.checkAllChanged();
  ASSERT_EQ(core.huiArr().size(), 1u);
  EXPECT_EQ(core.elecAndArr(), (ElecComp::List{or_.gate}));
  EXPECT_EQ(or_.internal(), (std::vector<Bindinger*>{&or_.gate->at("bposter0"), &or_.gate->at("bposter2")}));
  EXPECT_EQ(or_.gate->resistance0, Elect_Update::kGateResistance);
  EXPECT_EQ(or_.gate->resistance2, Elect_Update::kGateResistance);
}

TEST_F(Discovery, TheGatesSecondPassDropsTheHigherInput) {
  struct Case {
    const char* kind;
    double u0, u1;
    std::vector<const char*> joined;  // the internal connector's friends after
  };
  for (const Case& c : std::vector<Case>{{"ElecAnd", 3, 0, {"bposter1", "bposter2"}},
                                         {"ElecOr", 0, 3, {"bposter0", "bposter2"}},
                                         {"ElecAnd", 1.5, 1.5, {"bposter0", "bposter1", "bposter2"}}}) {
    SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.u0) + " " + std::to_string(c.u1));
    bench = std::make_shared<Bench>();
    core.bodyView = bench;
    GateBench g(*bench, c.kind, true);
    // Discovery's first pass alone (a full examination would go on into
    // the tables and the second pass).
    core.getAll_comp();
    core.isFir_cacu = true;
    core.cacu();
    ASSERT_EQ(g.internal().size(), 3u);
    // Input voltages as the first pass's solve might leave them.
    g.gate->at("bposter0").Un = c.u0;
    g.gate->at("bposter1").Un = c.u1;
    core.isFir_cacu = false;
    core.cacuAgain();
    std::vector<Bindinger*> want;
    for (const char* m : c.joined) want.push_back(&g.gate->at(m));
    EXPECT_EQ(g.internal(), want);
    // The higher input's lone wire is cut first, as a pruned element.
    if (c.u0 == c.u1) {
      EXPECT_TRUE(core.delCompArr().empty());
      EXPECT_EQ(core.huiArr().size(), 1u);
    } else {
      ASSERT_FALSE(core.delCompArr().empty());
      EXPECT_EQ(core.delCompArr().front(), c.u0 > c.u1 ? g.in0 : g.in1);
    }
  }
}

TEST_F(Discovery, LoopAsksForOneExaminationAfterEveryLoopHandle) {
  batteryAndLamp();
  core.step_enterFrame();  // before any examination: frames only
  EXPECT_EQ(core.timeInd(), 1);
  EXPECT_EQ(b->loopHandles, 0);
  core.checkAllChanged();
  const std::string first = b->huiUID;
  // The lamp (scanned before the battery) asks; the battery, handled after
  // it, still sees the old circuit id: the examination waits for the end.
  std::string seenByBattery;
  b->onLoopHandle = [&] { seenByBattery = b->huiUID; };
  l->loop = true;
  l->onLoopHandle = [&] { l->loop = false; };
  core.step_enterFrame();
  EXPECT_EQ(seenByBattery, first);
  EXPECT_NE(b->huiUID, first);
  EXPECT_EQ(b->loopHandles, 1);
  // Set inside its own loopHandle, the flag is read only on the next frame.
  const std::string second = b->huiUID;
  l->onLoopHandle = [&] { l->loop = true; };
  core.step_enterFrame();
  EXPECT_EQ(b->huiUID, second);
  core.step_enterFrame();
  EXPECT_NE(b->huiUID, second);
  EXPECT_EQ(core.timeInd(), 4);
}

TEST_F(Discovery, WireGroupsFollowWireToWireContact) {
  EXPECT_TRUE(core.getAllGroupLinkWire().empty());
  batteryAndLamp();
  // A third wire from the lamp's lightPoster0 to the battery's bposter0,
  // beside w1: its ends share both terminals with w1's ends.
  auto w3 = bench->wire(l->at("lightPoster0"), b->at("bposter0"));
  core.checkAllChanged();
  core.update_res(42);
  auto groups = core.getAllGroupLinkWire();
  ASSERT_EQ(groups.size(), 2u);
  std::set<std::set<ElecComp*>> got;
  for (auto& g : groups) {
    std::set<ElecComp*> members;
    for (auto& e : g) members.insert(e.get());
    got.insert(members);
  }
  EXPECT_EQ(got, (std::set<std::set<ElecComp*>>{{w1.get(), w3.get()}, {w2.get()}}));
  EXPECT_TRUE(Elect_Update::checkIsWire(static_cast<ElecComp*>(w1.get())));
  EXPECT_FALSE(Elect_Update::checkIsWire(static_cast<ElecComp*>(b.get())));
}
