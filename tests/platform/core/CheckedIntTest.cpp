/*
 * Checks two conversions from double to int side by side: one accepts whole numbers, the other
 * drops the fraction, and both give nothing when the result does not fit.
 */
#include "platform/core/CheckedInt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

using platform::core::CheckedInt;

TEST(CheckedInt, OnlyNumbersThatFitBecomeInts) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  struct Case {
    double v;
    std::optional<int> whole, truncated;
  };
  // The range applies after the fraction is dropped, so 2147483647.5 still truncates to the
  // largest int while 2147483648 has no result. The lowest int is written as a subtraction because
  // the literal 2147483648 does not fit an int.
  const Case cases[] = {
      {0, 0, 0},
      {-7, -7, -7},
      {7.5, std::nullopt, 7},
      {-7.5, std::nullopt, -7},
      {2147483647.0, 2147483647, 2147483647},
      {-2147483648.0, -2147483647 - 1, -2147483647 - 1},
      {2147483647.5, std::nullopt, 2147483647},
      {2147483648.0, std::nullopt, std::nullopt},
      {-2147483649.0, std::nullopt, std::nullopt},
      {1e20, std::nullopt, std::nullopt},
      {1e300, std::nullopt, std::nullopt},
      {kNaN, std::nullopt, std::nullopt},
      {kInf, std::nullopt, std::nullopt},
      {-kInf, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CheckedInt::whole(c.v), c.whole) << c.v;
    EXPECT_EQ(CheckedInt::truncated(c.v), c.truncated) << c.v;
  }
}
