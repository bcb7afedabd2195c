// The scale of an opened tape: where the dots crowd, numbers go on every
// n-th interval, the smallest n for which none overprints the next, and the
// tape says so; the acceleration reads larger than the interval numbers.

#include <gtest/gtest.h>

#include <cmath>

#include "mech/apparatus/tickerTimer/IntervalScale.h"
#include "platform/core/Context.h"

namespace {

using mech::IntervalScale;
using platform::display::Point;

std::vector<Point> evenDots(int n, double spacing) {
  std::vector<Point> dots;
  for (int i = 0; i < n; ++i) dots.push_back({100 + i * spacing, 0});
  return dots;
}

TEST(IntervalScaleTest, CrowdedIntervalsAreLabelledEveryNthAndTheTapeSaysSo) {
  platform::core::Context::current().reset();
  for (double spacing : {120.0, 70.0, 40.0, 25.0, 12.0}) {
    SCOPED_TRACE(spacing);
    auto scale = IntervalScale::create();
    scale->step = 1;
    scale->scale_num = 0.1;
    scale->draw(evenDots(25, spacing), 0, 24);
    ASSERT_FALSE(scale->values().empty());
    // The smallest stride whose gap holds a number of these (equal) widths.
    const double width = 0.56 * 20 * double(scale->values()[0].size()) + 8;
    const int every = int(std::ceil(width / spacing - 1e-9));
    EXPECT_EQ(scale->labelledEvery(), every);
    EXPECT_EQ(int(scale->values().size()), (24 + every - 1) / every);
    EXPECT_EQ(scale->everyNote().empty(), every == 1);
    // The numbers shown stand at least their own width apart.
    std::vector<double> xs;
    for (int i = 0; i < scale->numChildren(); ++i) {
      auto* t = dynamic_cast<platform::display::TextField*>(scale->getChildAt(i).get());
      if (t && t->width() == IntervalScale::kLabelWidth) xs.push_back(t->x());
    }
    for (std::size_t k = 1; k < xs.size(); ++k) EXPECT_GE(std::abs(xs[k] - xs[k - 1]), width - 1e-9);
  }
  EXPECT_GE(IntervalScale::kAccSize, 1.4 * IntervalScale::kLabelSize);
}

// Lengths that grow (an accelerated trolley): the stride is the smallest
// that clears the closest labelled pair, not every pair of all.
TEST(IntervalScaleTest, TheStrideFollowsTheClosestIntervals) {
  const std::vector<std::string> texts(6, "10.00");
  EXPECT_EQ(IntervalScale::labelStride({0, 30, 70, 120, 180, 250}, texts), 2);
  EXPECT_EQ(IntervalScale::labelStride({0, 20, 40, 60, 80, 100}, texts), 4);
  EXPECT_EQ(IntervalScale::labelStride({0, 70, 140, 210}, texts), 1);
  EXPECT_EQ(IntervalScale::labelStride({}, {}), 1);
  EXPECT_EQ(IntervalScale::labelStride({5}, {"1.00"}), 1);
}

}  // namespace
