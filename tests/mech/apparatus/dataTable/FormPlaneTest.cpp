// The graph panel: least-squares fits against exact and noisy data, the
// degenerate inputs, the power-of-ten factor, the formula and title texts,
// and what the panel draws.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "mech/apparatus/dataTable/FormPlane.h"
#include "platform/core/Context.h"

using mech::FormPlane;
using Points = FormPlane::Points;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Only Line and Parabola are matched by name; any other type gets the inverse fit. Polyline and
// None have no coefficients to fit, so the cases must not pass them here.
std::vector<double> fit(int type, const Points& p) {
  if (type == FormPlane::Line) return FormPlane::getNiheAB(p);
  if (type == FormPlane::Parabola) return FormPlane::getNiheABC(p);
  return FormPlane::getNiheFanAB(p);
}

// An empty vector counts as finite. The degenerate cases therefore need a fit that returns at
// least one NaN or infinite coefficient; returning nothing would fail them.
bool finite(const std::vector<double>& v) {
  for (double d : v)
    if (!std::isfinite(d)) return false;
  return true;
}

// y = model(x) + noise[i]: noise chosen orthogonal to the model's basis on
// those x, so the least-squares answer is the model's own coefficients.
Points withNoise(const std::vector<double>& xs, const std::vector<double>& noise, double (*model)(double)) {
  // `noise` must be at least as long as `xs`, since it is indexed without a check. For a line on
  // 1..5, {0.1, -0.2, 0, 0.2, -0.1} sums to 0, and so does its product with x: 0.1 - 0.4 + 0 + 0.8
  // - 0.5. New noise for a parabola must also cancel against x², and for an inverse against 1/x in
  // place of x.
  Points p;
  for (std::size_t i = 0; i < xs.size(); ++i) p.push_back({xs[i], model(xs[i]) + noise[i]});
  return p;
}

class FormPlaneTest : public ::testing::Test {
 protected:
  // The context is shared by the whole process, so it is reset on both sides of a test. A test's
  // local panels are already destroyed when TearDown runs.
  void SetUp() override { platform::core::Context::current().reset(); }
  void TearDown() override { platform::core::Context::current().reset(); }
};

}  // namespace

TEST_F(FormPlaneTest, FitsRecoverTheCoefficientsOfExactAndNoisyData) {
  struct Case {
    const char* name;
    int type;
    Points points;
    std::vector<double> expected;
    // Scaled by the size of the expected coefficient: for -3000 the default allows an error of
    // 3e-6, for 0.25 it stays at 1e-9.
    double tolerance = 1e-9;  // relative, at least 1e-9 absolute
  };
  const std::vector<Case> cases{
      {"line exact", FormPlane::Line, {{1, 3}, {2, 5}, {3, 7}}, {1, 2}},
      {"line falling", FormPlane::Line, {{1, 4}, {2, 3}}, {5, -1}},
      {"line noisy",
       FormPlane::Line,
       withNoise({1, 2, 3, 4, 5}, {0.1, -0.2, 0, 0.2, -0.1}, [](double x) { return 0.5 + 1.5 * x; }),
       {0.5, 1.5}},
      {"line large x",
       FormPlane::Line,
       withNoise({1000, 1001, 1002, 1003, 1004}, {1, -2, 0, 2, -1}, [](double x) { return -3000 + 3 * x; }),
       {-3000, 3}},
      {"parabola exact", FormPlane::Parabola, {{0, 1}, {1, 6}, {2, 17}}, {1, 2, 3}},
      {"parabola noisy",
       FormPlane::Parabola,
       withNoise({0, 1, 2, 3, 4}, {0.05, -0.2, 0.3, -0.2, 0.05},
                 [](double x) { return 2 - 0.5 * x + 0.25 * x * x; }),
       {2, -0.5, 0.25}},
      {"parabola far from the origin",
       FormPlane::Parabola,
       withNoise({1000, 1001, 1002, 1003, 1004}, {0.05, -0.2, 0.3, -0.2, 0.05},
                 [](double x) { return 2 - 0.5 * x + 0.25 * x * x; }),
       {2, -0.5, 0.25},
       1e-8},  // a = 2 comes out of terms near 2.5e5
      {"inverse exact", FormPlane::Inverse, {{1, 8}, {2, 5}, {3, 4}}, {2, 6}},
      {"inverse noisy",
       FormPlane::Inverse,
       withNoise({1, 2, 4}, {0.1, -0.3, 0.2}, [](double x) { return 1 + 4 / x; }),
       {1, 4}},
  };
  for (const auto& c : cases) {
    auto got = fit(c.type, c.points);
    // Stops the test on a wrong count, because the loop below indexes `expected` by the size of
    // `got`.
    ASSERT_EQ(got.size(), c.expected.size()) << c.name;
    for (std::size_t i = 0; i < got.size(); ++i)
      EXPECT_NEAR(got[i], c.expected[i], c.tolerance * std::max(1.0, std::abs(c.expected[i])))
          << c.name << " [" << i << "]";
  }
}

TEST_F(FormPlaneTest, DegenerateInputGivesNoFiniteFitAndTheFormulaSaysSo) {
  struct Case {
    const char* name;
    int type;
    Points points;
  };
  // Each case leaves the model undetermined or undefined. Four points at only two different x
  // still admit endlessly many parabolas, and 1/x has no value at x = 0.
  const std::vector<Case> cases{
      {"line of one point", FormPlane::Line, {{2, 3}}},
      {"line all x equal", FormPlane::Line, {{2, 1}, {2, 5}, {2, 9}}},
      {"parabola of two points", FormPlane::Parabola, {{1, 1}, {2, 4}}},
      {"parabola of two different x", FormPlane::Parabola, {{1, 1}, {1, 2}, {3, 4}, {3, 5}}},
      {"inverse of one point", FormPlane::Inverse, {{2, 3}}},
      {"inverse at x = 0", FormPlane::Inverse, {{0, 1}, {1, 3}, {2, 5}}},
      {"inverse all x equal", FormPlane::Inverse, {{4, 1}, {4, 2}}},
      {"all at the origin", FormPlane::Line, {{0, 0}, {0, 0}}},
      {"a value that is not a number", FormPlane::Line, {{kNaN, kNaN}, {1, 2}, {2, 4}}},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(finite(fit(c.type, c.points))) << c.name;
    auto panel = FormPlane::create();
    // The points go in before the fit is chosen, because setting points clears the current fit.
    // showLine takes an index one below the type: 0 gives Line.
    panel->setDate(c.points);
    panel->showLine(c.type - 1);
    EXPECT_EQ(panel->formulaText(), FormPlane::noFitText()) << c.name;
    // The panel must not hand on the NaN or infinite values the static fit returns; its own
    // coefficient list is empty when there is no fit.
    EXPECT_TRUE(panel->coefficients().empty()) << c.name;
    // Drawing nothing is accepted here; the rule is only that no non-finite coordinate reaches the
    // curve.
    for (const auto& run : panel->drawnCurve())
      for (const auto& p : run) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << c.name;
  }
}

TEST_F(FormPlaneTest, PowerOfTenFactorBringsTheSmallerMaximumNearest) {
  struct Case {
    double p, q;
    int factor;
  };
  const double inf = std::numeric_limits<double>::infinity();
  // Nearest is meant by ratio, not by difference, so the switch from 1 to 10 lies at √10 ≈ 3.162:
  // 3.1 keeps 1 while 3.5 gives 10. Likewise 7 / 0.02 = 350 is closer to 1000 than to 100. The
  // order of the arguments does not matter, and a zero, negative or non-finite maximum gives 1.
  const std::vector<Case> cases{
      {5, 50, 10},  {50, 5, 10},           {2, 7, 10},  {1, 3, 1},       {3, 3, 1},        {0, 5, 1},
      {-1, 5, 1},   {kNaN, 5, 1},          {inf, 5, 1}, {0.02, 7, 1000}, {1, 2e5, 100000}, {1, 3.1, 1},
      {1, 3.5, 10}, {1, 1e12, 1000000000},  // past what the factor's int holds: the largest power it does
  };
  for (const auto& c : cases) EXPECT_EQ(FormPlane::getMinSec(c.p, c.q), c.factor) << c.p << ", " << c.q;
}

TEST_F(FormPlaneTest, FormulaTextHasThreeDecimalsAndOneSign) {
  struct Case {
    int type;
    std::vector<double> c;
    const char* text;
  };
  // The sign comes from the unrounded value, so -0.0004 prints as -0.000, while negative zero
  // counts as not negative and prints like plain zero.
  const std::vector<Case> cases{
      {FormPlane::Line, {1, 2}, "y=1.000+2.000*x"},
      {FormPlane::Line, {5, -1}, "y=5.000-1.000*x"},
      {FormPlane::Line, {-0.25, 0}, "y=-0.250+0.000*x"},
      {FormPlane::Line, {0, -0.0004}, "y=0.000-0.000*x"},
      {FormPlane::Line, {-0.0, -0.0}, "y=0.000+0.000*x"},
      {FormPlane::Parabola, {1, 2, 3}, "y=1.000+2.000*x+3.000*x²"},
      {FormPlane::Parabola, {1.23456, -2.5, -0.0001}, "y=1.235-2.500*x-0.000*x²"},
      {FormPlane::Inverse, {2, 6}, "y=2.000+6.000/x"},
      {FormPlane::Polyline, {}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FormPlane::formula(c.type, c.c), c.text);
}

TEST_F(FormPlaneTest, PlotsOnOneScaleAndWritesTheFittedFormula) {
  auto panel = FormPlane::create();
  EXPECT_EQ(panel->getHeight(), 340);
  EXPECT_EQ(panel->xTitleText(), "X");
  panel->setDate({{3, 7}, {1, 3}, {2, 5}});
  EXPECT_EQ(panel->kxx(), 1);
  EXPECT_EQ(panel->kyy(), 1);
  // The larger maximum, here y = 7, spans 300 plot units, and both axes share that scale. The
  // ratio 7 / 3 is below √10, so neither axis is magnified.
  EXPECT_DOUBLE_EQ(panel->kx(), 7.0 / 300);
  EXPECT_EQ(panel->formulaText(), "");
  EXPECT_TRUE(panel->drawnCurve().empty());
  EXPECT_EQ(panel->points().front().x, 1);  // sorted by x

  panel->showLine(0);
  EXPECT_EQ(panel->type(), FormPlane::Line);
  EXPECT_EQ(panel->formulaText(), "y=1.000+2.000*x");
  ASSERT_FALSE(panel->drawnCurve().empty());
  // Every drawn point of the curve lies in the plot's band, and the line
  // reaches the largest point (3, 7) at plot (300·3/7, 300).
  for (const auto& run : panel->drawnCurve())
    for (const auto& p : run) {
      // Stage y grows downwards, so the plot extends from 0 up to -340.
      EXPECT_GE(p.y, -340 - 1e-9);
      EXPECT_LE(p.y, 1e-9);
    }
  const auto& run = panel->drawnCurve().front();
  const double at = 300.0 * 3 / 7;
  // Finds the segment that straddles x = 3 and interpolates on it, so the check does not depend on
  // where the curve is sampled. On a straight line the interpolation is exact.
  for (std::size_t i = 1; i < run.size(); ++i)
    if (run[i - 1].x <= at && run[i].x >= at) {
      const double t = (at - run[i - 1].x) / (run[i].x - run[i - 1].x);
      EXPECT_NEAR(run[i - 1].y + t * (run[i].y - run[i - 1].y), -300, 1e-6);
    }

  // Puts a fit in place first, so that the next setDate has something to clear.
  panel->showLine(1);
  panel->setDate({{0, 1}, {1, 6}, {2, 17}});
  EXPECT_EQ(panel->formulaText(), "");  // a new set of points clears the fit
  EXPECT_EQ(panel->type(), FormPlane::None);
  panel->showLine(1);
  EXPECT_EQ(panel->formulaText(), "y=1.000+2.000*x+3.000*x²");
  panel->setDate({{1, 8}, {2, 5}, {3, 4}});
  panel->showLine(2);
  EXPECT_EQ(panel->formulaText(), "y=2.000+6.000/x");
}

TEST_F(FormPlaneTest, SmallerAxisIsMagnifiedAndTitlesShowTheFactor) {
  auto panel = FormPlane::create();
  panel->setDate({{5, 50}, {1, 10}});
  EXPECT_EQ(panel->kxx(), 10);
  EXPECT_EQ(panel->kyy(), 1);
  // x is scaled after magnification: 5 · 10 = 50 equals the y maximum, and 50 fills the 300 units.
  EXPECT_DOUBLE_EQ(panel->kx(), 50.0 / 300);
  EXPECT_EQ(panel->xTitleText(), "X *10");
  EXPECT_EQ(panel->yTitleText(), "Y");

  // With maxima 1 and 3 the factor falls back to 1, and the suffix must disappear from the title.
  panel->setDate({{1, 3}});
  EXPECT_EQ(panel->xTitleText(), "X");
  EXPECT_EQ(panel->yTitleText(), "Y");

  const std::string longTitle =
      "长度长度长度长度长度长度长度长度长度长度长度长度长度长度长度长度长度L";  // 35 characters
  panel->setUnit("m", "s", longTitle, "时间t(s)");
  // The cut counts characters, not bytes: each of these Chinese characters takes three bytes in
  // UTF-8, and a byte cut could split one.
  EXPECT_EQ(panel->xTitleText(), "长度长度长度长度长度长度长度长度长度长度长度长度长度长度长度...");
  EXPECT_EQ(panel->yTitleText(), "时间t(s)");

  // No points: nothing is recomputed, the factors of the last plot stay.
  panel->setDate({{2, 0.2}});
  EXPECT_EQ(panel->kyy(), 10);
  panel->setDate({});
  EXPECT_EQ(panel->kyy(), 10);
  // The factor is also appended to a title given through setUnit, not just to the default X and Y.
  EXPECT_EQ(panel->yTitleText(), "时间t(s) *10");
}

TEST_F(FormPlaneTest, PolylineJoinsThePointsInXOrderKeepingTableOrderForEqualX) {
  auto panel = FormPlane::create();
  // (1, 2) stands before (1, 3) in the table and must stay first after sorting, which a sort that
  // is not stable would not guarantee.
  panel->setDate({{3, 1}, {1, 2}, {2, 5}, {1, 3}});
  panel->showLine(3);
  EXPECT_EQ(panel->formulaText(), "");
  ASSERT_EQ(panel->drawnCurve().size(), 1u);
  const auto& run = panel->drawnCurve().front();
  ASSERT_EQ(run.size(), 4u);
  // The y maximum 5 sets the scale, so one data unit is 60 plot units and (2, 5) lands at (120,
  // -300).
  const double k = 5.0 / 300;  // data units per plot unit
  const std::vector<std::pair<double, double>> expected{{1, 2}, {1, 3}, {2, 5}, {3, 1}};
  for (std::size_t i = 0; i < run.size(); ++i) {
    EXPECT_NEAR(run[i].x, expected[i].first / k, 1e-9);
    EXPECT_NEAR(run[i].y, -expected[i].second / k, 1e-9);
  }
}

TEST_F(FormPlaneTest, OriginAmongThePointsTakesTheDrawnLineThroughIt) {
  auto panel = FormPlane::create();
  // Fitted intercept 1/3 (shown), drawn from the origin with the fitted slope.
  panel->setDate({{0, 0}, {1, 2}, {2, 3}}, 0, true);
  panel->showLine(0);
  EXPECT_EQ(panel->formulaText(), "y=0.167+1.500*x");
  ASSERT_FALSE(panel->drawnCurve().empty());
  // The curve has to begin at the origin itself; drawn with the fitted intercept, its start would
  // sit off the x axis.
  const auto& first = panel->drawnCurve().front().front();
  EXPECT_NEAR(first.x, 0, 1e-9);
  EXPECT_NEAR(first.y, 0, 1e-9);
}

TEST_F(FormPlaneTest, PointsThatAreNotNumbersNeitherStopNorStallThePanel) {
  auto panel = FormPlane::create();
  // A lone full stop in the first counted row reads as not a number: the
  // maxima stay not numbers, the scale stays 1.
  panel->setDate({{kNaN, 4}, {1, 2}, {2, 3}});
  EXPECT_EQ(panel->kx(), 1);
  // Goes through all four choices on the same points, so switching from one fit to the next is
  // covered as well. The polyline has to leave out the NaN point.
  for (int fit = 0; fit < 4; ++fit) {
    panel->showLine(fit);
    for (const auto& run : panel->drawnCurve())
      for (const auto& p : run) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    EXPECT_EQ(panel->formulaText().find("nan"), std::string::npos);
  }
  // All at the origin: the scale is 0 and the points sit at the origin.
  panel->setDate({{0, 0}, {0, 0}});
  // 0 / 300 = 0, so dividing a coordinate by this scale would give 0 / 0, which is NaN.
  EXPECT_EQ(panel->kx(), 0);
  panel->showLine(3);
  // Either an empty curve or one starting at x = 0 will do. A NaN coordinate fails, since NaN
  // never compares equal to 0.
  EXPECT_TRUE(panel->drawnCurve().empty() || panel->drawnCurve().front().front().x == 0);
}
