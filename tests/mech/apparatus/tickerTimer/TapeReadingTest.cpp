// The tape's numbers as pure functions: cm, interval and point speeds, the
// acceleration by successive differences and its guards, the free measure,
// the re-spacing, the numerals and the check of a tear record.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

#include "mech/apparatus/tickerTimer/TapeReading.h"

namespace {

using mech::TapeReading;
using platform::core::Value;
using platform::display::Point;

// Positions of counted dots `step` apart whose counted intervals are `d`
// (units), the dots in between spread evenly.
std::vector<double> positions(const std::vector<double>& d, int step) {
  std::vector<double> xs{0};
  for (double len : d)
    for (int k = 1; k <= step; ++k) xs.push_back(xs.back() + len / step);
  return xs;
}

TEST(TapeReading, WidthOfTheOpenedTapeReadsTheWorldsAcceleration) {
  EXPECT_NEAR(TapeReading::kBigWidth, 1745.86, 0.01);
  // A world acceleration a (units/s², 1/60 s a step) stamps intervals that
  // grow by a/3600 a step; opened and read at 0.02 s a dot they give a in m/s².
  const double a = 1000;
  std::vector<double> xs;
  for (int i = 0; i <= 20; ++i) xs.push_back(TapeReading::kMagnify * 0.5 * a * std::pow(i / 60.0, 2));
  auto shown = TapeReading::acceleration(xs, 0, 20, 5);
  ASSERT_TRUE(shown);
  EXPECT_NEAR(*shown, a * 9.8 / 2000, 1e-9);
}

TEST(TapeReading, LengthsAndIntervalSpeeds) {
  EXPECT_EQ(TapeReading::fixed(TapeReading::cm(31.44), 2), "9.53");
  const auto xs = positions({31.44}, 5);
  EXPECT_EQ(TapeReading::fixed(TapeReading::intervalSpeed(xs, 5, 5), 2), "95.30");
  // A zoomed copy divides its magnification out.
  EXPECT_DOUBLE_EQ(TapeReading::cm(31.44 * 2.7, 2.7), TapeReading::cm(31.44));
  EXPECT_EQ(TapeReading::fixed(-0.001, 2), "0.00");
  EXPECT_EQ(TapeReading::freeMeasure(31.44, 1), "9.53cm");
  EXPECT_EQ(TapeReading::freeMeasure(31.44, 0), "");
}

TEST(TapeReading, AccelerationBySuccessiveDifferences) {
  const double c = TapeReading::kCmPerUnit, T = 0.1;
  struct Case {
    const char* name;
    std::vector<double> d;  // counted intervals, earliest first (units)
    double expected;        // m/s²
  } cases[] = {
      {"two", {31.44, 62.88}, 9.53},
      {"three: D1 - D3 over 2", {10, 50, 30}, (30 - 10) * c * 0.01 / 2 / (T * T)},
      {"four: (D1 + D2) - (D3 + D4) over 4", {10, 20, 70, 40}, ((40 + 70) - (20 + 10)) * c * 0.01 / 4 / (T * T)},
      {"six: three latest less three earliest over 9",
       {10, 15, 20, 60, 30, 35},
       ((35 + 30 + 60) - (20 + 15 + 10)) * c * 0.01 / 9 / (T * T)},
  };
  for (auto& k : cases) {
    const auto xs = positions(k.d, 5);
    auto a = TapeReading::acceleration(xs, 0, int(xs.size()) - 1, 5);
    ASSERT_TRUE(a) << k.name;
    EXPECT_NEAR(*a, k.expected, 1e-9) << k.name;
  }
  EXPECT_EQ(TapeReading::fixed(*TapeReading::acceleration(positions({31.44, 62.88}, 5), 0, 10, 5), 3), "9.530");
}

TEST(TapeReading, OneIntervalUsesThePointSpeedsAtItsEnds) {
  // Uniform acceleration: x = 0.5 q i², so the speed at the right end less
  // the one at the left over T is q / 0.02² in cm × 0.01.
  const double q = 4;
  std::vector<double> xs;
  for (int i = 0; i <= 12; ++i) xs.push_back(0.5 * q * i * i);
  const double expected = TapeReading::cm(q) * 0.01 / (0.02 * 0.02);
  struct Case {
    int left, right;
  } cases[] = {{2, 7}, {3, 12}, {7, 12}};  // the last two end on the last dot: carried forward
  for (auto& k : cases) {
    auto a = TapeReading::acceleration(xs, k.left, k.right, 5);
    ASSERT_TRUE(a) << k.left << "-" << k.right;
    EXPECT_NEAR(*a, expected, 1e-9 * expected) << k.left << "-" << k.right;
  }
  // From the first dot with no position before it the left speed is 0.
  auto a0 = TapeReading::acceleration(xs, 0, 5, 5);
  ASSERT_TRUE(a0);
  const double vR = TapeReading::cm(xs[6] - xs[4]) * 0.01 / 0.04;
  EXPECT_NEAR(*a0, vR / 0.1, 1e-9);
}

TEST(TapeReading, PointSpeeds) {
  const std::vector<double> xs{0, 2, 6, 12};
  EXPECT_EQ(*TapeReading::pointSpeed(xs, 0), 0);  // the first dot reads "0"
  EXPECT_DOUBLE_EQ(*TapeReading::pointSpeed(xs, 0, -1.5), TapeReading::cm(3.5) / 0.04);
  EXPECT_DOUBLE_EQ(*TapeReading::pointSpeed(xs, 1), TapeReading::cm(6) / 0.04);
  EXPECT_DOUBLE_EQ(*TapeReading::pointSpeed(xs, 3), TapeReading::cm(3 * 6 - 4) / 0.04);
  // A zoomed copy reads what the tape reads.
  std::vector<double> zoomed;
  for (double x : xs) zoomed.push_back(x * 3);
  EXPECT_DOUBLE_EQ(*TapeReading::pointSpeed(zoomed, 2, 0, 3), *TapeReading::pointSpeed(xs, 2));
}

TEST(TapeReading, NoNumberWhereNoneCanBeFormed) {
  const std::vector<double> two{0, 5}, one{3};
  struct Case {
    const char* name;
    std::optional<double> value;
  } cases[] = {
      {"last of two dots: no second interval", TapeReading::pointSpeed(two, 1)},
      {"index past the end", TapeReading::pointSpeed(two, 2)},
      {"negative index", TapeReading::pointSpeed(two, -1)},
      {"one dot after a previous one", TapeReading::pointSpeed(one, 0, -4)},
      {"both markers on one dot", TapeReading::acceleration(two, 1, 1, 1)},
      {"markers fewer than a step apart", TapeReading::acceleration(positions({10, 20}, 5), 0, 4, 5)},
      {"two-dot tape: right speed from before the tape", TapeReading::acceleration(two, 0, 1, 1)},
      {"zero magnification", TapeReading::acceleration(positions({10, 20}, 5), 0, 10, 5, 0, 0)},
      {"empty tape", TapeReading::acceleration({}, 0, 0, 5)},
  };
  for (auto& k : cases) EXPECT_FALSE(k.value) << k.name;
}

TEST(TapeReading, RespacingFollowsUniformAccelerationAndKeepsTheFirstDot) {
  std::vector<Point> dots;
  for (int i = 0; i < 50; ++i) dots.push_back({100.0 - i, 0.25});
  for (double r : {0.0, 0.999999}) {
    auto out = TapeReading::respace(dots, 830, [r] { return r; });
    ASSERT_GE(out.size(), 2u);
    EXPECT_EQ(out[0].x, 100);
    const double gap = out[0].x - out[1].x;
    EXPECT_GE(gap, 0.163 - 1e-9);
    EXPECT_LE(gap, 0.165 + 1e-9);
    EXPECT_EQ(out[1].y, 0.25);
  }
  // Ends before the first dot past the small tape's left end.
  auto fast = TapeReading::respace(dots, 200000, [] { return 0.5; });
  ASSERT_LT(fast.size(), dots.size());
  EXPECT_GE(fast.back().x, -375);
  const double t = 0.02 * double(fast.size());
  EXPECT_LT(100 - 200000 / 2 * t * t + 0.002, -375);
  EXPECT_TRUE(TapeReading::respace({}, 830, [] { return 0.5; }).empty());
}

TEST(TapeReading, CircledNumbers) {
  EXPECT_EQ(TapeReading::circled(1), "①");
  EXPECT_EQ(TapeReading::circled(20), "⑳");
  EXPECT_EQ(TapeReading::circled(21), "");
  EXPECT_EQ(TapeReading::circled(0), "");
}

TEST(TapeReading, TearRecordIsCheckedBeforeUse) {
  TapeReading::Tear good{830, {500, 600}, {{1, 0}, {-2, 0.5}}};
  auto back = TapeReading::read(TapeReading::record(good));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->a, 830);
  EXPECT_EQ(back->pos.y, 600);
  ASSERT_EQ(back->dat.size(), 2u);
  EXPECT_EQ(back->dat[1].y, 0.5);

  auto without = TapeReading::record(good);
  without.erase("a");  // a vertical timer hands no acceleration
  EXPECT_EQ(TapeReading::read(without)->a, -1);

  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  auto bad = [&](auto edit) {
    Value r = TapeReading::record(good);
    edit(r);
    return r;
  };
  const Value cases[] = {
      Value(3),
      bad([&](Value& r) { r["a"] = nan; }),
      bad([&](Value& r) { r["a"] = "fast"; }),
      bad([&](Value& r) { r["pos"]["x"] = inf; }),
      bad([&](Value& r) { r.erase("pos"); }),
      bad([&](Value& r) { r["dat"] = Value::object(); }),
      bad([&](Value& r) { r["dat"][1]["y"] = nan; }),
      bad([&](Value& r) { r["dat"].push(Value(7)); }),
      bad([&](Value& r) {
        for (std::size_t i = 0; i <= TapeReading::kMaxDots; ++i) {
          Value p = Value::object();
          p["x"] = 0.0;
          p["y"] = 0.0;
          r["dat"].push(p);
        }
      }),
  };
  for (auto& r : cases) EXPECT_FALSE(TapeReading::read(r)) << r.debugString().substr(0, 80);
}

}  // namespace
