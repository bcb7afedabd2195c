// The spring scale's reading without a stage: F = R × (t + p − 3.5) / 196 in
// 0.01 N, grams = F / 9.8 × 1000 only at standard gravity, the range reached,
// the theoretical force while steady, and the offset that zeroes the scale.

#include <gtest/gtest.h>

#include "mech/model/MechConst.h"
#include "mech/apparatus/springScale/SpringTensionReading.h"

namespace {

using mech::MechConst;
using Reading = mech::SpringTensionReading;

// The travel (px) that reads `newtons` on range R with no zero error.
constexpr double travelFor(double newtons, double range) {
  // This inverts the reading formula for p = 0: the zero mark lies at 3.5 px and the full range
  // 196 px further on. For 2.5 N on range 5 it gives 3.5 + 196 × 2.5 / 5 = 101.5 px.
  return Reading::kPointerHeight / 2 + 1 + Reading::kFullTravel * newtons / range;
}

TEST(SpringTensionReading, ReadsTheClosedForms) {
  constexpr double kStandard = MechConst::DEFAULT_GRAVITY;
  // Inputs a case leaves out keep their defaults, which amount to range 5, standard gravity,
  // newtons and no theoretical force.
  struct Case {
    const char* what;
    Reading::Inputs in;
    // The measured force, already rounded to 0.01 N; it stays the measured one even when the text
    // shows the theoretical force.
    double force;
    const char* text;
    bool atZero, overRange;
    // Gravity in tenths of m/s², rounded: 9.8 and 9.81 both give 98, so 0.98 N shows as 100.00g
    // for either.
    double g;
  };
  // Several cases sit on an edge. On range 20, 0.1 px short of full travel is about 0.0102 N, so
  // 19.99 N is not yet over range. On range 5 the same 0.1 px below zero is -0.0026 N, which must
  // show as 0.00N without a minus sign. A last force of 1.46 N against a reading of 1.46 N is
  // steady and shows 1.47N; a reading of 1.2 N is not.
  const Case cases[] = {
      {"zero mark", {.travel = travelFor(0, 5)}, 0, "0.00N", true, false, 98},
      {"half range", {.travel = travelFor(2.5, 5)}, 2.5, "2.50N", false, false, 98},
      {"range 10", {.travel = travelFor(7.35, 10), .range = 10}, 7.35, "7.35N", false, false, 98},
      {"rounded, not cut: 70 g", {.travel = travelFor(0.686, 5)}, 0.69, "0.69N", false, false, 98},
      {"full range", {.travel = travelFor(10, 10), .range = 10}, 10, "10.00N", false, true, 98},
      {"just under 20 N", {.travel = travelFor(20, 20) - 0.1, .range = 20}, 19.99, "19.99N", false, false, 98},
      {"above the pointer's rest", {.travel = 0}, -0.09, "-0.09N", false, false, 98},
      {"a hair below zero", {.travel = travelFor(0, 5) - 0.1}, 0, "0.00N", true, false, 98},
      // +10 px of zero error: 5 × 10 / 196 = 0.255 N.
      {"zero error", {.travel = travelFor(0, 5), .pointerOffset = 10}, 0.26, "0.26N", false, false, 98},
      {"zero error cleared",
       {.travel = 40, .pointerOffset = Reading::zeroingOffset(40)}, 0, "0.00N", true, false, 98},
      // 0.98 N weighs 100 g at 9.8 m/s².
      {"grams", {.travel = travelFor(0.98, 5), .gravityY = kStandard, .grams = true}, 0.98, "100.00g", false,
       false, 98},
      {"grams near standard (9.81 m/s²)",
       {.travel = travelFor(0.98, 5), .gravityY = MechConst::toUnitsPerSecond2(9.81), .grams = true}, 0.98,
       "100.00g", false, false, 98},
      {"no grams at 4.9 m/s²", {.travel = travelFor(0.98, 5), .gravityY = kStandard / 2, .grams = true}, 0.98,
       "0.98N", false, false, 49},
      {"theoretical force while steady",
       {.travel = travelFor(1.46, 5), .nearForce = 1.47, .lastForce = 1.46}, 1.46, "1.47N", false, false, 98},
      {"theoretical force in grams", {.travel = travelFor(1.46, 5), .grams = true, .nearForce = 1.47,
       .lastForce = 1.46}, 1.46, "150.00g", false, false, 98},
      {"moving: the reading shows",
       {.travel = travelFor(1.2, 5), .nearForce = 1.47, .lastForce = 1.46}, 1.2, "1.20N", false, false, 98},
      {"theoretical zero", {.travel = travelFor(0.5, 5), .nearForce = 0, .lastForce = 0.5}, 0.5, "0.00N", true,
       false, 98},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto r = Reading::read(c.in);
    // The tolerance is far below 0.01 N, so an unrounded 0.686 N would fail against 0.69.
    EXPECT_NEAR(r.force, c.force, 1e-9);
    EXPECT_EQ(r.text, c.text);
    EXPECT_EQ(r.atZero, c.atZero);
    EXPECT_EQ(r.overRange, c.overRange);
    EXPECT_EQ(r.g, c.g);
    // The unit flag must agree with the text's last letter, so a request for grams at 4.9 m/s² has
    // to come back false.
    EXPECT_EQ(r.grams, c.text[std::char_traits<char>::length(c.text) - 1] == 'g');
  }
}

}  // namespace
