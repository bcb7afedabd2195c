// The pendulum lesson (docs/lessons.md) as a student does it: the pendulum
// with the peg dragged off the toolbox, its peg bar carried out of the
// string's way, the ball pulled aside, held still and let go; when the
// count shows two full swings its clock shows two periods, 2π·√(L/g) each
// for the 300 cm string (3.48 s), 0.5 % more for the swing's width.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "support/Lesson.h"

using namespace labbench::e2e;
using Json = nlohmann::json;

namespace {

constexpr const char* kPendulum = "cn.com.mirelo.mech.view::EnergyAndPotential";
constexpr const char* kBall = "cn.com.mirelo.mech.view::PhaseBall";
constexpr const char* kBar = "cn.com.mirelo.mech.view::EnergyDangban";

// The clock's "ss:cc" in seconds; NAN when none is shown.
double clock(Lesson& s) {
  for (auto& t : s.benchTexts())
    if (t.size() == 5 && t[2] == ':')
      return std::atof(t.substr(0, 2).c_str()) + std::atof(t.substr(3).c_str()) / 100;
  return NAN;
}

}  // namespace

TEST(LessonPendulumE2eTest, TwoFullSwingsTakeTwoPeriods) {
  Lesson s;
  std::string error;
  ASSERT_TRUE(s.start("en_US", false, &error)) << error;
  ASSERT_TRUE(s.fromToolbox(kPendulum, {900, 300}));
  s.frames(40);
  EXPECT_TRUE(s.benchShows("300")) << "the string's length field, in cm";
  const Xy bar = at(s.body(kBar));
  s.drag({bar.x + 150, bar.y}, {bar.x + 450, 1380}, 20);
  s.frames(30);

  // Pulled 120 to the left, held still, let go.
  const Xy b = at(s.body(kBall));
  s.touch("began", b);
  for (int k = 1; k <= 24; ++k) s.touch("moved", {b.x - 5 * k, b.y - 0.6 * k});
  s.frames(30);
  s.touch("ended", {b.x - 120, b.y - 15});
  // Two periods are some 350 frames of 20 ms: the count is watched from 6.4 s on.
  s.frames(320);
  EXPECT_TRUE(s.benchShows("Full swings n = 1"));
  double atTwo = NAN;
  for (int i = 0; i < 80 && std::isnan(atTwo); ++i) {
    s.frames(1);
    if (s.benchShows("Full swings n = 2")) atTwo = clock(s);
  }
  s.foldToolbox();
  s.shot("pendulum");
  ASSERT_FALSE(std::isnan(atTwo)) << "two full swings counted";
  // 2π·√(L/g) for small swings; one let go 120 units aside on the 425
  // units of a 300 cm string (1.4172 units a cm) swings θ₀ = 16.4° and
  // takes 1 + θ₀²/16 as long (0.5 % more).
  const double small = 2 * M_PI * std::sqrt(3.0 / 9.8), theta = std::asin(120 / (300 * 1.4172));
  const double period = small * (1 + theta * theta / 16);
  std::printf("two swings at %.2f s; 2π·√(L/g) = %.3f s, at this swing %.3f s\n", atTwo, small, period);
  // The clock steps 20 ms a frame.
  EXPECT_NEAR(atTwo, 2 * period, 0.02 + 0.002 * 2 * period);
  EXPECT_EQ(s.stop(), 0);
}
