// The liquid's level without a world: a column rises by the displaced area
// over its width, flows over at the brim, stays lower by what flowed out,
// and its readout rounds to a tenth of a mL, halves up.

#include <gtest/gtest.h>

#include <cmath>

#include "mech/apparatus/beaker/WaterLevel.h"

namespace {

using mech::WaterLevel;

TEST(WaterLevelTest, TheLevelRisesByTheDisplacedAreaOverTheWidth) {
  WaterLevel l(280, 250, 400);
  EXPECT_FALSE(l.step(0).changed) << "nothing dipped: the level stays as poured";
  EXPECT_DOUBLE_EQ(l.level(), 250);
  EXPECT_EQ(WaterLevel::mlText(l.area()), "70mL");
  EXPECT_TRUE(l.step(5000).changed);
  EXPECT_NEAR(l.level(), 250 + 5000.0 / 280, 1e-9);
  EXPECT_EQ(WaterLevel::mlText(l.area()), "75mL");
  l.step(0);
  EXPECT_NEAR(l.level(), 250, 1e-9);
}

TEST(WaterLevelTest, AboveTheBrimTheExcessFlowsOutAndTheLevelStaysAtTheBrim) {
  WaterLevel l(280, 250, 400);  // 70 mL poured, 112 mL to the brim
  const double s = 50000;       // would make 120 mL
  auto first = l.step(s);
  EXPECT_FALSE(first.changed);
  EXPECT_NEAR(first.out, 8000, 1e-6);
  EXPECT_NEAR(l.outWater(), 8000, 1e-6);
  l.step(s);
  EXPECT_NEAR(l.level(), 400, 1e-9) << "at the next frame the level comes out at the brim";
  EXPECT_EQ(WaterLevel::mlText(l.area()), "112mL");
  auto more = l.step(s + 2800);
  EXPECT_NEAR(more.out, 2800, 1e-6) << "each frame's excess flows out";
  EXPECT_NEAR(l.outWater(), 10800, 1e-6);
  l.step(0);
  EXPECT_NEAR(l.level(), 250 - 10800 / 280.0, 1e-9) << "taken out, the body leaves the level lower";
  EXPECT_NEAR(l.restLevel(), l.level(), 1e-9);
}

TEST(WaterLevelTest, ReadoutsShowTenthsOfAMillilitreHalvesUp) {
  struct Case {
    double area;
    const char* text;
  } cases[] = {{0, "0mL"},        {70000, "70mL"},      {12345, "12.3mL"}, {12350, "12.4mL"},
               {60500, "60.5mL"}, {20000, "20mL"},      {49, "0mL"},       {50, "0.1mL"},
               {303571.4285714, "303.6mL"}, {84999.99999, "85mL"}};
  for (auto& c : cases) EXPECT_EQ(WaterLevel::mlText(c.area), c.text) << c.area;
}

TEST(WaterLevelTest, ABadDisplacementCountsAsNone) {
  WaterLevel l(125, 240, 484);
  l.step(std::nan(""));
  l.step(-5);
  EXPECT_DOUBLE_EQ(l.level(), 240);
  EXPECT_DOUBLE_EQ(l.outWater(), 0);
}

}  // namespace
