// The Context's random source: a reset starts it again from the fixed seed,
// a seed fixes the draws, and the draws keep to their ranges.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/core/Context.h"
#include "platform/core/Random.h"

using namespace platform::core;

namespace {
std::vector<double> draws(int n) {
  std::vector<double> out;
  for (int i = 0; i < n; ++i) out.push_back(Random::instance().uniform01());
  return out;
}
}  // namespace

TEST(Random, AResetOrTheSameSeedRepeatsTheDraws) {
  Context::current().reset();
  const auto first = draws(8);
  Context::current().reset();
  EXPECT_EQ(draws(8), first) << "every reset starts from the default seed";

  Random::instance().seed(42);
  const auto seeded = draws(8);
  EXPECT_NE(seeded, first);
  Random::instance().seed(42);
  EXPECT_EQ(draws(8), seeded);
  Context::current().reset();
}

TEST(Random, DrawsKeepToTheirRanges) {
  Context::current().reset();
  auto& random = Random::instance();
  std::set<std::int64_t> seen;
  for (int i = 0; i < 2000; ++i) {
    const double u = random.uniform01();
    ASSERT_GE(u, 0.0);
    ASSERT_LT(u, 1.0);
    const auto k = random.uniformInt(-2, 3);
    ASSERT_GE(k, -2);
    ASSERT_LE(k, 3);
    seen.insert(k);
  }
  EXPECT_EQ(seen.size(), 6u) << "both ends come up";
  EXPECT_EQ(random.uniformInt(7, 7), 7);
  EXPECT_EQ(random.uniformInt(7, 3), 7) << "an empty range gives its low end";
  Context::current().reset();
}
