// The micrometer's screw: thimble steps of 12 units (0.024 mm), ratchet
// steps of 1 (0.002 mm), their limits and the lock; the spindle's offset at
// 3 px a millimetre; the thimble scale's turn; a stopped spindle.

#include <gtest/gtest.h>

#include <cmath>

#include "mech/apparatus/micrometer/MicrometerScrew.h"

namespace {

using mech::MicrometerScrew;

TEST(MicrometerScrewTest, StepsAndLimits) {
  // A start count, the steps (T/t thimble open/close, R/r ratchet), the count after.
  struct Case {
    double start;
    const char* steps;
    double after;
  };
  const Case cases[] = {
      {0, "T", 12},                    // 0.024 mm
      {0, "TR", 13},                   // 0.026 mm
      {11, "t", 11},                   // the thimble does not close below 12
      {11, "rrrrrrrrrrr", 0},          // the ratchet closes the rest
      {11, "rrrrrrrrrrrr", 0},         // and no further
      {8000, "T", 8012},               // one more thimble step above 8000
      {8012, "TR", 8012},              // then neither opens
      {7999, "RR", 8000},              // the ratchet stops at 8000
      {8001, "R", 8001},
      {24, "tt", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.steps);
    MicrometerScrew s;
    s.count = c.start;
    for (const char* p = c.steps; *p; ++p) {
      if (*p == 'T' || *p == 't') s.thimble(*p == 'T');
      if (*p == 'R' || *p == 'r') s.ratchet(*p == 'R');
    }
    EXPECT_EQ(s.count, c.after);
  }
}

TEST(MicrometerScrewTest, LockedScrewStays) {
  MicrometerScrew s;
  s.count = 100;
  s.locked = true;
  EXPECT_FALSE(s.thimble(true));
  EXPECT_FALSE(s.ratchet(false));
  EXPECT_EQ(s.count, 100);
}

TEST(MicrometerScrewTest, ReadingAndOffsetAtThreePxAMillimetre) {
  MicrometerScrew s;
  EXPECT_EQ(s.text(), "0.000 mm");
  s.thimble(true);
  EXPECT_EQ(s.text(), "0.024 mm");
  EXPECT_NEAR(s.offset(), 0.072, 1e-12);
  s.count = 250;
  EXPECT_NEAR(s.offset(), 1.5, 1e-12);  // half a millimetre, one turn
  EXPECT_EQ(MicrometerScrew::text(7500), "15.000 mm");
}

TEST(MicrometerScrewTest, ThimbleDivisionOnTheIndexLine) {
  const std::pair<double, int> cases[] = {{0, 0}, {5, 1}, {12, 2}, {245, 49}, {250, 0}, {255, 1}, {6249, 49}};
  for (auto [count, division] : cases) {
    SCOPED_TRACE(count);
    EXPECT_EQ(MicrometerScrew::divisionOnIndex(count), division);
    EXPECT_NEAR(MicrometerScrew::thimbleShift(count), -std::fmod(count, 250.0), 1e-12);
  }
}

TEST(MicrometerScrewTest, AStoppedSpindleSetsTheCount) {
  MicrometerScrew s;
  s.count = 600;
  // Free: the spindle trails its target by at most one thimble step's travel.
  EXPECT_TRUE(s.follow(600 * MicrometerScrew::kPxPerUnit + 0.072));
  EXPECT_EQ(s.count, 600);
  // Held 0.5 px to the right of its target: the count follows, one step inside.
  const double held = 600 * MicrometerScrew::kPxPerUnit + 0.5;
  EXPECT_FALSE(s.follow(held));
  EXPECT_NEAR(s.count, (held - 0.072) / MicrometerScrew::kPxPerUnit, 1e-9);
  // While the spindle touches the body, the reading is the gap and the overlap.
  EXPECT_EQ(s.shownUnits(true, held, 0.1), std::round((held + 0.1) / MicrometerScrew::kPxPerUnit));
  EXPECT_EQ(s.shownUnits(false, held, 0.1), s.count);
  EXPECT_EQ(MicrometerScrew::clampCount(NAN), 0);
  EXPECT_EQ(MicrometerScrew::clampCount(-5), 0);
  EXPECT_EQ(MicrometerScrew::clampCount(1e9), 8012);
}

}  // namespace
