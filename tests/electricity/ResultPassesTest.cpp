// The branch tables and result passes of the circuit core, against circuits
// solved by hand: every wire is 1e-6 Ω, a source of no resistance too, so a
// ring's total resistance is its elements' plus 1e-6 Ω per wire and source.

#include <gtest/gtest.h>

#include <cmath>

#include "electricity/Elect_Update.h"
#include "electricity/support/TestCircuit.h"
#include "platform/core/Context.h"

using electricity::Elect_Update;
using namespace test_circuit;

namespace {

constexpr double kWire = 1e-6;

void expectClose(double actual, double expected, double relative = 1e-9) {
  EXPECT_NEAR(actual, expected, relative * std::abs(expected)) << "expected " << expected;
}

struct Passes : ::testing::Test {
  void SetUp() override { platform::core::Context::current().reset(); }

  // (entry, exit) of a two-terminal element: current enters at bposter1 of
  // a source (its − pole) and leaves at bposter0; elsewhere the reverse.
  static std::pair<Bindinger*, Bindinger*> source(Element& e) { return {&e.at("bposter1"), &e.at("bposter0")}; }
  static std::pair<Bindinger*, Bindinger*> along(Element& e, const char* a = "bposter0",
                                                const char* b = "bposter1") {
    return {&e.at(a), &e.at(b)};
  }
  static std::pair<Bindinger*, Bindinger*> lampIn(Element& l) { return along(l, "lightPoster0", "lightPoster1"); }

  std::shared_ptr<Element> diode(double resistance) {
    auto d = bench->add(element("ElecDiode", {"bposter0", "bposter1"}));
    d->isElecTwo = true;
    d->resMin = 0.5;
    d->resMax = 1e5;
    d->Resistance = resistance;
    return d;
  }
  std::shared_ptr<Element> coil() {
    auto c = bench->add(element("SimpleCoilSkin", {"bposter0", "bposter1"}));
    c->Resistance = 20;
    c->minResistance = 5;
    c->maxResistance = 100;
    return c;
  }

  std::shared_ptr<Bench> bench = std::make_shared<Bench>();
  Elect_Update core{bench};
};

}  // namespace

TEST_F(Passes, ABatteryAcrossALampDeliversOhmsLawToEveryElement) {
  // A source's resistance not above 0 is the wires' 1e-6 Ω.
  for (double r : {0.0, -5.0, 2.0}) {
    SCOPED_TRACE(r);
    bench = std::make_shared<Bench>();
    core.bodyView = bench;
    auto b = bench->add(battery());
    b->Resistance = r;
    auto l = bench->add(lamp());
    auto wires = bench->ring({source(*b), lampIn(*l)});
    core.checkAllChanged();

    const double rb = r > 0 ? r : kWire, current = 3 / (10 + rb + 2 * kWire);
    ASSERT_EQ(l->workPower.size(), 1u);
    expectClose(l->workPower[0], 10 * current);
    expectClose(l->workElec[0], current);
    expectClose(b->workPower[0], 3 - rb * current);
    expectClose(b->workElec[0], -current);  // a source drives: negative
    for (auto& w : wires) expectClose(w->workElec.at(0), current);
    expectClose(*b->at("bposter0").Un - *b->at("bposter1").Un, 3 - rb * current);
    if (r == 0) {
      EXPECT_NEAR(l->workPower[0], 2.9999991, 1e-7);
      EXPECT_NEAR(l->workElec[0], 0.29999991, 1e-8);
      EXPECT_NEAR(b->workPower[0], 2.9999997, 1e-7);
    }
  }
}

TEST_F(Passes, TheOhmmeterReadsWhatLiesOutsideItPlusItsOwnMilliohm) {
  auto meter = bench->add(element("UniversalMetre", {"bposter0", "bposter1"}));
  meter->mode = 2;
  auto r = bench->add(element("ElecResistor", {"bposter0", "bposter1"}));
  r->Resistance = 10;
  bench->ring({along(*meter), along(*r, "bposter1", "bposter0")});
  core.checkAllChanged();
  // Its own 0.001 V behind 0.001 Ω drives 10 Ω and two wires.
  ASSERT_EQ(meter->workRes.size(), 1u);
  expectClose(meter->workRes[0], 10.001002);
  expectClose(meter->workElec[0], -0.001 / (10 + 2 * kWire + 0.001));
  EXPECT_TRUE(r->workRes.empty());
}

TEST_F(Passes, TheMultimeterAsVoltmeterAndAsAmmeterInSeries) {
  struct Case {
    int mode;
    double meterOhms;
  };
  for (const Case& c : {Case{0, 1e10}, Case{1, kWire}}) {
    SCOPED_TRACE(c.mode);
    bench = std::make_shared<Bench>();
    core.bodyView = bench;
    auto b = bench->add(battery());
    auto l = bench->add(lamp());
    auto meter = bench->add(element("UniversalMetre", {"bposter0", "bposter1"}));
    meter->mode = c.mode;
    bench->ring({source(*b), along(*meter), lampIn(*l)});
    core.checkAllChanged();
    const double current = 3 / (10 + c.meterOhms + 4 * kWire);
    expectClose(meter->workElec.at(0), current, 1e-6);
    expectClose(meter->workPower.at(0), c.meterOhms * current, 1e-6);
    EXPECT_TRUE(meter->workRes.empty());
  }
}

TEST_F(Passes, DiodesAreTurnedByTheirCurrentAndThePassStartsOver) {
  struct Case {
    double start;
    bool forward;
    double end;
  };
  for (const Case& c : std::vector<Case>{{1e5, true, 0.5},    // blocking, pushed forward: conducts
                                         {0.5, false, 1e5},   // conducting, pushed back: blocks
                                         {1e5, false, 1e5},   // blocking and pushed back: stays
                                         {0.5, true, 0.5},    // conducting and pushed forward
                                         {1, true, 1},        // exactly 1: never turned
                                         {1, false, 1}}) {
    SCOPED_TRACE(std::to_string(c.start) + (c.forward ? " forward" : " back"));
    bench = std::make_shared<Bench>();
    core.bodyView = bench;
    auto b = bench->add(battery());
    auto l = bench->add(lamp());
    auto d = diode(c.start);
    bench->ring({source(*b), c.forward ? along(*d) : along(*d, "bposter1", "bposter0"), lampIn(*l)});
    core.checkAllChanged();
    EXPECT_EQ(d->Resistance, c.end);
    // The solve that turned a diode delivered nothing.
    ASSERT_EQ(d->workElec.size(), 1u);
    const double current = 3 / (10 + c.end + 4 * kWire);
    expectClose(d->workElec[0], c.forward ? current : -current);
    expectClose(l->workElec.at(0), current);
  }
}

TEST_F(Passes, DiodeRestartsAreBoundedAndTheLastSolveIsDelivered) {
  // A relay: every voltage its coil receives reverses the other circuit's
  // battery, so the diode there finds its current turned on every pass.
  auto b1 = bench->add(battery());
  auto relay = bench->add(lamp());
  bench->ring({source(*b1), lampIn(*relay)});
  auto b2 = bench->add(battery());
  auto l2 = bench->add(lamp());
  auto d = diode(0.5);
  bench->ring({source(*b2), along(*d), lampIn(*l2)});
  relay->onWorkPower = [&] { b2->Power = -b2->Power; };
  core.checkAllChanged();
  ASSERT_EQ(core.huiArr().size(), 2u);
  ASSERT_EQ(core.huiArr()[0].front()->huiUID, relay->huiUID);  // the relay is solved first

  // Two restarts for the one diode: three passes in all.
  EXPECT_EQ(relay->workPower.size(), 3u);
  EXPECT_EQ(b2->Power, -3);
  // The third solve, with −3 V against a conducting diode, stands.
  EXPECT_EQ(d->Resistance, 0.5);
  ASSERT_EQ(d->workElec.size(), 1u);
  expectClose(d->workElec[0], -3 / (10 + 0.5 + 4 * kWire));
}

TEST_F(Passes, CoilsRecordTheirVoltageThenAreSwitchedOnOneReSolveEach) {
  for (int coils : {1, 2}) {
    SCOPED_TRACE(coils);
    bench = std::make_shared<Bench>();
    core.bodyView = bench;
    auto b = bench->add(battery());
    auto l = bench->add(lamp());
    std::vector<std::pair<Bindinger*, Bindinger*>> parts{source(*b), lampIn(*l)};
    std::vector<std::shared_ptr<Element>> cs;
    for (int i = 0; i < coils; ++i) {
      cs.push_back(coil());
      parts.push_back(along(*cs.back()));
    }
    bench->ring(parts);
    const double wires = (coils + 3) * kWire;
    core.checkAllChanged();

    // Found with the coils as built (20 Ω, no source), on at 5 Ω.
    const double on = 3 / (10 + 5 * coils + wires);
    for (auto& c : cs) {
      EXPECT_TRUE(c->hasSetCoilPower);
      expectClose(c->power12, 20 * 3 / (10 + 20 * coils + wires));
      ASSERT_EQ(c->workElec.size(), std::size_t(coils));
      expectClose(c->workElec.back(), on);
    }
    EXPECT_EQ(l->workPower.size(), std::size_t(coils));
    expectClose(l->workPower.back(), 10 * on);

    // A source change switches them off (100 Ω) for the re-solve, which
    // records them again and switches them on.
    b->Power = 6;
    core.update_power(b.get());
    for (auto& c : cs) {
      EXPECT_TRUE(c->hasSetCoilPower);
      expectClose(c->power12, 100 * 6 / (10 + 100 * coils + wires));
    }
    expectClose(l->workElec.back(), 2 * on);
  }
}

TEST_F(Passes, ACapacitorAndACoilAloneOscillate) {
  auto cap = bench->add(element("Capacitance", {"bposter0", "bposter1"}));
  auto c = coil();
  bench->ring({source(*cap), along(*c)});  // + pole (bposter0) to the coil
  core.checkAllChanged();
  EXPECT_TRUE(cap->isDianCiZhenDang);
  EXPECT_TRUE(c->isDianCiZhenDang);
  EXPECT_EQ(c->Resistance, 1);
  EXPECT_FALSE(c->hasSetCoilPower);  // the coil pass leaves it alone
  EXPECT_TRUE(c->workElec.empty());  // a capacitor's circuit in the first pass

  // Charged to 1 V, the capacitor (0.1 Ω once charging) drives the coil's
  // 3 Ω branch and two wires.
  cap->Power = 1;
  core.update_power(cap.get());
  expectClose(c->workElec.at(0), 1 / (0.1 + 3 + 2 * kWire));
  expectClose(c->workPower.at(0), 3 / (0.1 + 3 + 2 * kWire));
  EXPECT_FALSE(c->hasSetCoilPower);
}

TEST_F(Passes, ACapacitorChargesThroughUpdatePowerAsItsClosedForm) {
  auto b = bench->add(battery());
  auto cap = bench->add(element("Capacitance", {"bposter0", "bposter1"}));
  auto l = bench->add(lamp());
  bench->ring({source(*b), along(*cap), lampIn(*l)});
  // A plain circuit beside it is delivered in the first pass.
  auto b2 = bench->add(battery());
  auto l2 = bench->add(lamp());
  bench->ring({source(*b2), lampIn(*l2)});
  core.checkAllChanged();

  EXPECT_EQ(l2->workPower.size(), 1u);
  EXPECT_TRUE(l->workPower.empty());
  EXPECT_TRUE(cap->workPower.empty());
  EXPECT_TRUE(b->workPower.empty());
  // Its voltage found behind 1e6 Ω, then charging starts.
  EXPECT_TRUE(cap->has_set_Vu);
  expectClose(cap->Vu, 3 * 1e6 / (1e6 + 10 + 4 * kWire));
  EXPECT_EQ(cap->calls, (std::vector<std::string>{"stopCharge", "startCharge"}));

  // C = 10 mF stepped every 20 ms by the current it receives: forward
  // Euler through R = 10.1 Ω gives V(n) = 3 (1 − (1 − dt/RC)^n).
  const double c = 0.01, dt = 0.02, r = 10 + 0.1 + 4 * kWire;
  const int steps = 25;
  for (int n = 0; n < steps; ++n) {
    core.update_power(cap.get());
    cap->Power += cap->workElec.back() * dt / c;
  }
  expectClose(cap->Power, 3 * (1 - std::pow(1 - dt / (r * c), steps)));
  // Near the continuous 3 (1 − e^(−t/RC)) at t = 0.5 s, within the step's
  // error.
  EXPECT_NEAR(cap->Power, 3 * (1 - std::exp(-steps * dt / (r * c))), 0.1);
  expectClose(l->workElec.back(), (3 - (cap->Power - cap->workElec.back() * dt / c)) / r);
}

TEST_F(Passes, AGateEndsWithItsOutputOnTheLowerInput) {
  // The lamp runs from the battery's + to the gate's output; the inputs sit
  // on the two poles.
  for (const char* kind : {"ElecAnd", "ElecOr"})
    for (bool in0OnPlus : {true, false}) {
      SCOPED_TRACE(std::string(kind) + (in0OnPlus ? " in0 on +" : " in0 on -"));
      bench = std::make_shared<Bench>();
      core.bodyView = bench;
      auto b = bench->add(battery());
      auto l = bench->add(lamp());
      auto gate = bench->add(element(kind, {"bposter0", "bposter1", "bposter2", "bposter3"}));
      bench->wire(b->at("bposter0"), l->at("lightPoster0"));
      bench->wire(l->at("lightPoster1"), gate->at("bposter2"));
      bench->wire(b->at(in0OnPlus ? "bposter0" : "bposter1"), gate->at("bposter0"));
      bench->wire(b->at(in0OnPlus ? "bposter1" : "bposter0"), gate->at("bposter1"));
      core.checkAllChanged();

      Bindinger& lower = gate->at(in0OnPlus ? "bposter1" : "bposter0");
      EXPECT_EQ(gate->at("bposter3").friendPostersArr,
                (std::vector<Bindinger*>{&lower, &gate->at("bposter2")}));
      // Battery, three wires and two of the gate's 1e-6 Ω.
      const double current = 3 / (10 + 6 * kWire);
      expectClose(l->workElec.back(), current);
      expectClose(l->workPower.back(), 10 * current);
      expectClose(*l->at("lightPoster1").Un - *lower.Un, 3 * kWire * current);
    }
}

TEST_F(Passes, WhereOnlyWiresMeetTheJunctionIsANode) {
  // Battery + → w1 → junction → w2 → lamp → battery −; the junction is the
  // two wire ends clipped together, or a damaged (pruned) element's
  // terminal that both sit on.
  for (bool onPrunedTerminal : {false, true}) {
    SCOPED_TRACE(onPrunedTerminal);
    bench = std::make_shared<Bench>();
    core.bodyView = bench;
    auto b = bench->add(battery());
    auto l = bench->add(lamp());
    auto w1 = bench->add(std::make_shared<Wire>());
    auto w2 = bench->add(std::make_shared<Wire>());
    Bench::clip(w1->at("h1_mc"), b->at("bposter0"));
    if (onPrunedTerminal) {
      auto broken = bench->add(element("ElecResistor", {"bposter0", "bposter1"}));
      broken->isDamage = true;
      Bench::clip(w1->at("h2_mc"), broken->at("bposter0"));
      Bench::clip(w2->at("h1_mc"), broken->at("bposter0"));
    } else {
      Bench::clip(w2->at("h1_mc"), w1->at("h2_mc"));
    }
    Bench::clip(w2->at("h2_mc"), l->at("lightPoster0"));
    bench->wire(l->at("lightPoster1"), b->at("bposter1"));
    core.checkAllChanged();
    const double current = 3 / (10 + 4 * kWire);
    expectClose(l->workElec.at(0), current);
    expectClose(w1->workElec.at(0), current);
    expectClose(w2->workElec.at(0), current);
  }
}

TEST_F(Passes, TheIdleTerminalOfAThrownSwitchStillJoinsItsWires) {
  // Battery + → common pole; thrown to bposter0 → lamp → battery −. Two
  // wires from the idle bposter2 to both lamp terminals short the lamp.
  auto b = bench->add(battery());
  auto l = bench->add(lamp());
  auto sw = bench->add(element("ElecSinglePloeDoubleThrowSwitch", {"bposter0", "bposter1", "bposter2"}));
  sw->type = 1;
  bench->wire(b->at("bposter0"), sw->at("bposter1"));
  bench->wire(sw->at("bposter0"), l->at("lightPoster0"));
  bench->wire(l->at("lightPoster1"), b->at("bposter1"));
  bench->wire(l->at("lightPoster0"), sw->at("bposter2"));
  bench->wire(sw->at("bposter2"), l->at("lightPoster1"));
  core.checkAllChanged();
  // Battery, switch and three wires in series with 10 Ω ∥ 2e-6 Ω.
  const double shunt = 10 * 2 * kWire / (10 + 2 * kWire), total = 3 / (5 * kWire + shunt);
  expectClose(b->workElec.at(0), -total, 1e-6);
  expectClose(l->workElec.at(0), total * shunt / 10, 1e-6);
  expectClose(sw->workElec.at(0), -total, 1e-6);  // thrown bposter0–bposter1, run backwards
}

TEST_F(Passes, UpdatePowerForAnElementInNoCircuitSwitchesCoilsAndSolvesNothing) {
  auto supply = bench->add(element("ElecPowerStudent", {"bposter0", "bposter1"}));
  auto part = element("ElecPower", {"bposter0", "bposter1"});
  part->Power = 3;
  part->zuheBox = supply.get();
  supply->isZuHe = true;
  supply->zuheCompArr = {part};
  auto l = bench->add(lamp());
  auto c = coil();
  bench->ring({source(*part), lampIn(*l), along(*c)});
  core.checkAllChanged();
  ASSERT_TRUE(c->hasSetCoilPower);
  const auto delivered = l->workElec.size();
  const int overs = supply->overs;
  EXPECT_GT(supply->branchOvers, 0);  // the composite of a solved circuit hears it

  auto stranger = element("ElecResistor", {"bposter0", "bposter1"});
  core.update_power(stranger.get());
  EXPECT_FALSE(c->hasSetCoilPower);
  EXPECT_EQ(l->workElec.size(), delivered);
  EXPECT_EQ(supply->overs, overs + 1);
}
