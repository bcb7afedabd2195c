// The pulley block's rope worked out from its counts alone: the twelve
// combinations the popup offers (strands n, exit side, pull direction),
// the ones refused, the counterweight rule, the rest height, the distance
// text and the popup's count-following rule.

#include <gtest/gtest.h>

#include "mech/apparatus/pulleyBlock/PullPath.h"

namespace {

using mech::PullPath;
using Side = PullPath::Side;

struct Config {
  int top, bottom, link;
  int n;
  bool up;  // the pulled strand leaves a lower wheel
  Side exit;
  int wheels;  // path length, the fixed end's entry included
};

// n for each combination: every strand between the blocks carries the lower
// block, and so does the pulled strand when it leaves a lower wheel.
const Config kConfigs[] = {
    {1, 0, 0, 1, false, Side::Right, 1}, {0, 1, 0, 2, true, Side::Right, 1}, {1, 1, 0, 2, false, Side::Left, 3},
    {1, 1, 1, 3, true, Side::Right, 3},  {2, 2, 0, 4, false, Side::Left, 5}, {2, 2, 1, 5, true, Side::Right, 5},
    {3, 3, 0, 6, false, Side::Left, 7},  {3, 3, 1, 7, true, Side::Right, 7}, {2, 1, 0, 3, false, Side::Left, 4},
    {3, 2, 1, 5, false, Side::Left, 6},  {1, 2, 0, 4, true, Side::Right, 4}, {2, 3, 1, 6, true, Side::Right, 6},
};

TEST(PullPathTest, TheTwelveCombinationsGiveTheirStrandsAndExit) {
  for (const auto& c : kConfigs) {
    SCOPED_TRACE(testing::Message() << c.top << " upper, " << c.bottom << " lower, link " << c.link);
    const auto p = PullPath::build(c.top, c.bottom, c.link);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->n, c.n);
    EXPECT_EQ(p->pullsUp(), c.up);
    EXPECT_EQ(p->exitSide, c.exit);
    EXPECT_EQ(static_cast<int>(p->path.size()), c.wheels);
    // Each wheel of a compound block is passed exactly once, the first entry
    // being only the tie point.
    if (p->dan == PullPath::Dan::Compound) {
      std::vector<int> seen(8, 0);
      for (std::size_t i = 1; i < p->path.size(); ++i) ++seen[(p->path[i].upper ? 0 : 4) + p->path[i].index];
      for (int i = 0; i < c.top; ++i) EXPECT_EQ(seen[i], 1) << "upper " << i;
      for (int i = 0; i < c.bottom; ++i) EXPECT_EQ(seen[4 + i], 1) << "lower " << i;
    }
  }
  // The rope's tie does not matter when the counts differ.
  EXPECT_EQ(PullPath::build(2, 1, 1)->n, PullPath::build(2, 1, 0)->n);
  EXPECT_EQ(PullPath::build(1, 0, 1)->dan, PullPath::Dan::FixedOnly);
  EXPECT_EQ(PullPath::build(0, 1, 1)->dan, PullPath::Dan::MovableOnly);
}

TEST(PullPathTest, CombinationsWithoutAWheelToStartFromAreRefused) {
  const int refused[][2] = {{0, 0}, {0, 2}, {2, 0}, {0, 3}, {3, 0}, {3, 1}, {1, 3}, {4, 3}, {-1, 0}, {3, 4}};
  for (const auto& r : refused) {
    EXPECT_FALSE(PullPath::allowed(r[0], r[1])) << r[0] << ", " << r[1];
    EXPECT_FALSE(PullPath::build(r[0], r[1], 0)) << r[0] << ", " << r[1];
  }
}

TEST(PullPathTest, RestHeightLeavesTheRopeBudgetsShare) {
  // 3 and 3 tied below: 50 + the upper column (three wheels, 164 px) + 750 / 7 + 73.
  const auto p = PullPath::build(3, 3, 1);
  EXPECT_NEAR(PullPath::upperHeight(3), 120 + 28 - (0 - 16), 1e-9);
  EXPECT_NEAR(p->restY, 50 + PullPath::upperHeight(3) + 750.0 / 7 + 73, 1e-9);
  // With the whole budget pulled the lower block stands 750 / n above rest.
  EXPECT_NEAR(p->restY - p->lowerY(750), 750.0 / 7, 1e-9);
  EXPECT_NEAR(PullPath::build(0, 1, 0)->restY, 50 + 0 + 375 + 73, 1e-9);
}

TEST(PullPathTest, CounterweightAndTheoreticalForce) {
  struct Case {
    int top, bottom, link;
    double load, counterweight, theoretical, loadHook;
  } cases[] = {
      {1, 1, 0, 100, 55, 50, -1},          // pull down: load / n + the hook's 5 g
      {1, 1, 1, 100, 100.0 / 3 - 5, 100.0 / 3, -1},  // pull up: load / n − 5 g
      {1, 1, 0, 3, 5, 1.5, -1},            // below 5 g the rope balances
      {1, 1, 0, 0, 5, 0, -1},
      {1, 1, 0, 20, 15, 10, -1},           // the lower block's own 20 g alone
      {3, 3, 1, 2, 5, 2.0 / 7, -1},
      {3, 3, 1, 40, 0.7142857142857144, 40.0 / 7, -1},
      {1, 0, 0, 100, 4.5, 100, 0.5},       // single fixed pulley: the whole load
      {0, 1, 0, 100, 45, 50, -1},          // single movable pulley
      {0, 1, 0, 12, 5, 6, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.top << "/" << c.bottom << "/" << c.link << " load " << c.load);
    const auto w = PullPath::build(c.top, c.bottom, c.link)->weights(c.load);
    EXPECT_NEAR(w.counterweight, std::max(0.1, c.counterweight), 1e-9);
    EXPECT_NEAR(w.theoretical, c.theoretical, 1e-9);
    EXPECT_NEAR(w.loadHookMass, c.loadHook, 1e-12);
  }
  // 50 g behind the force under 2000 units/s² is 0.49 N.
  EXPECT_NEAR(PullPath::newtons(50, 2000), 0.49, 1e-12);
}

TEST(PullPathTest, DistanceTextIsTenthsOfAMillimetre) {
  const std::pair<double, const char*> cases[] = {
      {0, "0mm"}, {100, "33.3mm"}, {90, "30mm"}, {60, "20mm"}, {30, "10mm"}, {0.1, "0mm"}, {301.5, "100.5mm"}};
  for (const auto& [d, text] : cases) EXPECT_EQ(PullPath::distanceText(d), text) << d;
}

TEST(PullPathTest, TheOtherCountFollowsAChoice) {
  // (chosen, other before) → other after.
  const int cases[][3] = {{3, 1, 2}, {0, 0, 1}, {1, 0, 0}, {0, 3, 1}, {2, 2, 2}, {0, 1, 1}, {3, 0, 2}};
  for (const auto& c : cases) {
    EXPECT_EQ(PullPath::follow(c[0], c[1]), c[2]) << c[0] << ", " << c[1];
    EXPECT_TRUE(PullPath::allowed(c[0], PullPath::follow(c[0], c[1])));
  }
}

}  // namespace
