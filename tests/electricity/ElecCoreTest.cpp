// The nodal solver against circuits solved by hand. Every reading must agree
// to 1e-9 of the largest value of its kind (node voltages, branch voltages,
// branch currents) in the same circuit.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "electricity/ElecCore.h"

using electricity::ElecCore;

namespace {

constexpr double kWire = 0.000001;  // a wire's resistance, as the circuit core gives it
constexpr double kMeter = 1e10;     // a multimeter reading volts

struct Branch {
  double from, to;
  double r, us, is = 0;
};

struct Circuit {
  std::string name;
  std::vector<Branch> rows;
  std::vector<double> Un, Ub, Ib;
};

void load(ElecCore& core, const std::vector<Branch>& rows) {
  core.clear();
  core.setHead(int(rows.size()));
  for (std::size_t i = 0; i < rows.size(); ++i)
    core.appendRow(double(i), rows[i].from, rows[i].to, rows[i].r, rows[i].us, rows[i].is);
}

void expectNear(const std::string& what, const std::vector<double>& got, const std::vector<double>& want) {
  ASSERT_EQ(got.size(), want.size()) << what;
  double largest = 0;
  for (double v : want) largest = std::max(largest, std::abs(v));
  for (std::size_t i = 0; i < want.size(); ++i)
    EXPECT_NEAR(got[i], want[i], 1e-9 * largest) << what << "[" << i << "]";
}

// A 3 V battery (internal resistance 0, taken as a wire's) and a 10 Ω lamp
// joined by two wires: B+ = 0, B− = 1, lamp ends 2 and 3 (the reference).
Circuit batteryAndLamp() {
  const double i = 3 / (10 + 3 * kWire);
  return {"battery and lamp",
          {{0, 1, kWire, 3}, {2, 3, 10, 0}, {0, 2, kWire, 0}, {3, 1, kWire, 0}},
          {10 * i + kWire * i, -kWire * i, 10 * i, 0},
          {3 - kWire * i, 10 * i, kWire * i, kWire * i},
          {-i, i, i, i}};
}

// 12 V with 1 Ω inside, 4 Ω in series with 6 Ω ∥ 12 Ω: 9 Ω in all, 4/3 A.
Circuit seriesAndParallel() {
  const double i = 12.0 / 9;
  const double vp = i * 4;  // 6 ∥ 12 = 4 Ω
  return {"series and parallel",
          {{0, 3, 1, 12}, {0, 1, 4, 0}, {1, 3, 6, 0}, {1, 3, 12, 0}},
          {12 - i, vp, 0},
          {12 - i, 4 * i, vp, vp},
          {-i, i, vp / 6, vp / 12}};
}

// 10 V with 1 Ω inside from A (0) to D (3); R1 A–B 10, R2 B–D 20, R3 A–C,
// R4 C–D, the galvanometer R5 B–C 50.
std::vector<Branch> bridge(double r3, double r4) {
  return {{0, 3, 1, 10}, {0, 1, 10, 0}, {1, 3, 20, 0}, {0, 2, r3, 0}, {2, 3, r4, 0}, {1, 2, 50, 0}};
}

// Balanced (10/20 = 30/60): no current in R5; 30 Ω ∥ 90 Ω = 22.5 Ω.
Circuit balancedBridge() {
  const double i = 10 / 23.5;
  const double ua = 10 - i;
  const double ub = ua * 20 / 30;
  return {"balanced bridge",
          bridge(30, 60),
          {ua, ub, ub, 0},
          {ua, ua - ub, ub, ua - ub, ub, 0},
          {-i, ua / 30, ua / 30, ua / 90, ua / 90, 0}};
}

// R3 30, R4 40: the three node equations solved by hand give
// A = 3875/406, B = 1275/203, C = 1150/203 V.
Circuit unbalancedBridge() {
  const double a = 3875.0 / 406, b = 1275.0 / 203, c = 1150.0 / 203;
  return {"unbalanced bridge",
          bridge(30, 40),
          {a, b, c, 0},
          {a, a - b, b, a - c, c, b - c},
          {-185.0 / 406, 265.0 / 812, 255.0 / 812, 15.0 / 116, 115.0 / 812, 5.0 / 406}};
}

// The lamp circuit with a 1e10 Ω meter across the lamp on two more wires
// (lamp ends 2, 3; meter ends 4, 5): the meter's arm is 1e10 + 2e-6 Ω.
Circuit meterAcrossLamp() {
  const double arm = kMeter + 2 * kWire;
  const double rp = 10 * arm / (10 + arm);
  const double i = 3 / (3 * kWire + rp);
  const double vl = i * rp, im = vl / arm, il = vl / 10;
  const double u3 = 0, u1 = u3 - kWire * i, u2 = vl, u0 = u2 + kWire * i;
  const double u4 = u2 - kWire * im, u5 = u3 + kWire * im;
  return {"1e10 ohm meter across 1e-6 ohm wires",
          {{0, 1, kWire, 3},
           {2, 3, 10, 0},
           {0, 2, kWire, 0},
           {3, 1, kWire, 0},
           {4, 5, kMeter, 0},
           {2, 4, kWire, 0},
           {5, 3, kWire, 0}},
          {u0, u1, u2, u3, u4, u5},
          {u0 - u1, vl, u0 - u2, u3 - u1, kMeter * im, kWire * im, kWire * im},
          {-i, il, i, i, im, im, im}};
}

// A 1e10 Ω meter straight across the battery on two wires (battery 0, 1;
// meter 2, 3): every current is 3e-10 A, and the battery's own is its
// drop of 3e-16 V against its 3 V over 1e-6 Ω.
Circuit meterAcrossBattery() {
  const double i = 3 / (kMeter + 3 * kWire);
  const double u1 = -kWire * i, u2 = kMeter * i;
  return {"1e10 ohm meter across a battery",
          {{0, 1, kWire, 3}, {2, 3, kMeter, 0}, {0, 2, kWire, 0}, {3, 1, kWire, 0}},
          {u2 + kWire * i, u1, u2, 0},
          {3 - kWire * i, kMeter * i, kWire * i, kWire * i},
          {-i, i, i, i}};
}

// The battery-and-lamp loop (nodes 0–3) and a sourceless lamp loop (4, 5,
// the reference) joined only by a meter from 2 to 4. No current can return
// through the meter, so the second loop and node 2 sit at 0 V.
std::vector<Branch> loopsJoinedByAMeter(double meter) {
  return {{0, 1, kWire, 3}, {2, 3, 10, 0},    {0, 2, kWire, 0}, {3, 1, kWire, 0},
          {4, 5, 10, 0},    {5, 4, kWire, 0}, {2, 4, meter, 0}};
}

Circuit loopsJoinedByAVoltmeter() {
  const double i = 3 / (10 + 3 * kWire);
  return {"loops joined by a 1e6 ohm voltmeter",
          loopsJoinedByAMeter(1e6),
          {kWire * i, -10 * i - kWire * i, 0, -10 * i, 0, 0},
          {3 - kWire * i, 10 * i, kWire * i, kWire * i, 0, 0, 0},
          {-i, i, i, i, 0, 0, 0}};
}

}  // namespace

TEST(ElecCore, AgreesWithHandSolvedCircuits) {
  ElecCore core;
  for (const Circuit& c : {batteryAndLamp(), seriesAndParallel(), balancedBridge(), unbalancedBridge(),
                           meterAcrossLamp(), meterAcrossBattery(), loopsJoinedByAVoltmeter()}) {
    SCOPED_TRACE(c.name);
    load(core, c.rows);
    auto result = core.calcCircuit();
    ASSERT_TRUE(result);
    expectNear("Un", result->Un, c.Un);
    expectNear("Ub", result->Ub, c.Ub);
    expectNear("Ib", result->Ib, c.Ib);
  }
}

TEST(ElecCore, AMeterOnWiresReadsItsOwnTinyCurrentAndTheWireDrops) {
  // Against the largest current (0.3 A) the meter's 3e-10 A is noise; a
  // solver that forms currents from rounded node voltages alone would miss
  // it and the wires' 3e-7 V drops by whole per cents.
  const Circuit c = meterAcrossLamp();
  ElecCore core;
  load(core, c.rows);
  auto result = core.calcCircuit();
  ASSERT_TRUE(result);
  for (std::size_t i : {2u, 3u, 4u, 5u, 6u}) {
    EXPECT_NEAR(result->Ib[i], c.Ib[i], 1e-6 * std::abs(c.Ib[i])) << i;
    EXPECT_NEAR(result->Ub[i], c.Ub[i], 1e-6 * std::abs(c.Ub[i])) << i;
  }
}

TEST(ElecCore, SourceAndLoadGiveTheNodeBranchAndCurrentTableUnderAnyNodeNumbers) {
  // 3 V behind 1 Ω driving 2 Ω; the largest node number is the reference.
  for (auto [low, high] : {std::pair{0, 1}, std::pair{2, 5}, std::pair{-4, 7}}) {
    ElecCore core;
    core.setHead(2);
    core.appendRow(0, low, high, 1, 3, 0);
    core.appendRow(1, low, high, 2, 0, 0);
    auto result = core.calcCircuit();
    ASSERT_TRUE(result);
    EXPECT_EQ(core.allNotes(), (std::vector<int>{low, high}));
    EXPECT_EQ(core.nodeNum(), 2);
    expectNear("Un", result->Un, {2, 0});
    expectNear("Ub", result->Ub, {2, 2});
    expectNear("Ib", result->Ib, {-1, 1});
    // The table stays: a second solve gives the same.
    auto again = core.calcCircuit();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Un, result->Un);
  }
}

TEST(ElecCore, ACurrentSourceAddsFromStartToEnd) {
  // 1 A pushed from node 1 to node 0 through a source branch of 1e6 Ω,
  // returning through 5 Ω: node 0 sits at 5·(1 − I5) with I5 ≈ 1 A.
  ElecCore core;
  core.setHead(2);
  core.appendRow(0, 1, 0, 1e6, 0, 1);
  core.appendRow(1, 0, 1, 5, 0, 0);
  auto result = core.calcCircuit();
  ASSERT_TRUE(result);
  const double u = 5 * 1e6 / (1e6 + 5);
  expectNear("Un", result->Un, {u, 0});
  expectNear("Ib", result->Ib, {-u / 1e6 + 1, u / 5});
}

TEST(ElecCore, TablesItCannotSolveGiveNoSolution) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    std::vector<Branch> rows;
    int head;
  };
  const std::vector<Case> cases = {
      {"no branch announced", {{0, 1, 1, 3}}, 0},
      {"a negative branch count", {{0, 1, 1, 3}}, -2},
      {"fewer rows than announced", {{0, 1, 1, 3}}, 2},
      {"a resistance of 0", {{0, 1, 1, 3}, {0, 1, 0, 0}}, 2},
      {"a negative resistance", {{0, 1, 1, 3}, {0, 1, -2, 0}}, 2},
      {"a resistance that is not a number", {{0, 1, 1, 3}, {0, 1, nan, 0}}, 2},
      {"a floating pair of nodes", {{0, 1, 1, 3}, {2, 3, 5, 0}}, 2},
      {"a floating node behind wires",
       {{0, 3, 1, 3}, {1, 3, 10, 0}, {2, 4, kWire, 0}, {4, 2, kWire, 0}, {0, 1, kWire, 0}},
       5},
      // Behind 1e6 S wires the meter's 1e-10 S is below the rounding of
      // every node it joins: the table is singular to the last digit.
      {"a part joined only through a 1e10 ohm meter", loopsJoinedByAMeter(kMeter), 7},
      {"a source that is not a number", {{0, 1, 1, nan}, {0, 1, 2, 0}}, 2},
      {"a result beyond the reals", {{0, 1, 1e-300, 1e300}, {0, 1, 1, 0}}, 2},
      {"an infinite node number", {{0, inf, 1, 3}}, 1},
      {"a node number that is not whole", {{0, 1.5, 1, 3}, {0, 1.5, 2, 0}}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ElecCore core;
    core.setHead(c.head);
    for (std::size_t i = 0; i < c.rows.size(); ++i)
      core.appendRow(double(i), c.rows[i].from, c.rows[i].to, c.rows[i].r, c.rows[i].us, c.rows[i].is);
    EXPECT_FALSE(core.calcCircuit());
  }
}

TEST(ElecCore, ClearEmptiesTheTable) {
  ElecCore core;
  load(core, seriesAndParallel().rows);
  ASSERT_TRUE(core.calcCircuit());
  core.clear();
  EXPECT_TRUE(core.elecRowsVector().empty());
  EXPECT_EQ(core.branchNum(), 0);
  EXPECT_EQ(core.nodeNum(), 0);
  EXPECT_FALSE(core.calcCircuit());
}
