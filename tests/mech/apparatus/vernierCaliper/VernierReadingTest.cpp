// The caliper's reading: the opening in px at 3 px a millimetre, rounded to
// the vernier's decimals and cut down to its least count; and the
// magnifier's layout, whose coinciding pair of lines shows the last digit.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "mech/apparatus/vernierCaliper/VernierReading.h"
#include "mech/apparatus/vernierCaliper/VernierScaleLayout.h"

namespace {

using mech::VernierReading;
using mech::VernierScaleLayout;
using Tick = VernierScaleLayout::Tick;

TEST(VernierReadingTest, ReadsTheOpeningToEachLeastCount) {
  struct Case {
    double px;
    const char* ten;
    const char* twenty;
    const char* fifty;
  };
  const Case cases[] = {
      {0, "0.0", "0.00", "0.00"},
      {37.1, "12.4", "12.35", "12.36"},         // 12.3667 mm
      {6.9, "2.3", "2.30", "2.30"},             // 2.3 mm
      {12.35 * 3, "12.4", "12.35", "12.34"},    // on the 20-division step
      {12.34 * 3, "12.3", "12.30", "12.34"},    // on the 50-division step
      {530, "176.7", "176.65", "176.66"},       // the jaw's full reach
      {90, "30.0", "30.00", "30.00"},           // a 90 px box
      {37, "12.3", "12.30", "12.32"},           // 12.333 mm
      {-4, "0.0", "0.00", "0.00"},              // below zero reads 0
      {NAN, "0.0", "0.00", "0.00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.px);
    EXPECT_EQ(VernierReading::read(c.px, 0).text, c.ten);
    EXPECT_EQ(VernierReading::read(c.px, 1).text, c.twenty);
    EXPECT_EQ(VernierReading::read(c.px, 2).text, c.fifty);
  }
  EXPECT_EQ(VernierReading::read(37.1, 2).label(), "12.36mm");
  EXPECT_EQ(VernierReading::read(37.1, 1).type, 2);
}

// Against the closed form: every opening reads W / 3 mm less than one least count.
TEST(VernierReadingTest, NeverMoreThanOneLeastCountBelowTheLength) {
  const double step[3] = {0.1, 0.05, 0.02};
  for (int p = 0; p < 3; ++p)
    for (double px = 0; px <= 530; px += 0.37) {
      const double shown = std::stod(VernierReading::read(px, p).text), mm = px / 3;
      // Rounding to the decimals first may lift the length by half a unit of the last digit.
      EXPECT_LE(shown, mm + (p == 0 ? 0.05 : 0.005) + 1e-9) << px;
      EXPECT_GT(shown, mm - step[p] - 0.005) << px;
      EXPECT_NEAR(std::remainder(shown, step[p]), 0, 1e-9) << px;
    }
}

TEST(VernierScaleLayoutTest, ClosedTenDivisionScale) {
  const auto d = VernierScaleLayout::layout(1, "0.0");
  ASSERT_EQ(d.main.size(), 16u);
  EXPECT_DOUBLE_EQ(d.main.front().x, 55);
  EXPECT_DOUBLE_EQ(d.main.back().x, 415);
  std::vector<std::pair<std::string, double>> labels;
  for (auto& m : d.main)
    if (m.labelled) labels.push_back({m.label, m.x});
  EXPECT_EQ(labels, (std::vector<std::pair<std::string, double>>{{"0", 55}, {"1", 295}}));
  EXPECT_DOUBLE_EQ(d.zeroX, 55);
  ASSERT_EQ(d.vernier.size(), 11u);
  EXPECT_EQ(d.vernier[0].label, "0");
  EXPECT_DOUBLE_EQ(d.vernier[10].x, 271);
  EXPECT_EQ(d.vernier[10].label, "10");
  EXPECT_EQ(d.vernier[5].tick, Tick::Medium);
  EXPECT_DOUBLE_EQ(d.vernier[5].x, 163);
}

TEST(VernierScaleLayoutTest, WindowStartsAtTheWholeOrHalfCentimetreBelow) {
  struct Case {
    int type;
    const char* text;
    int firstMm, lastMm;
    std::vector<std::string> labels;
    double zeroX;
  };
  const double s3 = 360.0 / 55;
  const Case cases[] = {
      {1, "43.0", 40, 55, {"4", "5"}, 55 + 3 * 24},          // the 43 mm line, x 127
      {2, "8.50", 5, 30, {"1", "2", "3"}, 55 + 3.5 * 14.4},  // m = 8: from the 5 mm line
      {3, "12.36", 10, 65, {"1", "2", "3", "4", "5", "6"}, 55 + 2.36 * s3},
      // The jaw's full reach: numbers go on past 15.
      {1, "176.7", 175, 190, {"18", "19"}, 55 + 1.7 * 24},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto d = VernierScaleLayout::layout(c.type, c.text);
    EXPECT_EQ(d.main.front().value, c.firstMm);
    EXPECT_EQ(d.main.back().value, c.lastMm);
    std::vector<std::string> labels;
    for (auto& m : d.main)
      if (m.labelled) labels.push_back(m.label);
    EXPECT_EQ(labels, c.labels);
    EXPECT_NEAR(d.zeroX, c.zeroX, 1e-9);
  }
}

// The drawing agrees with the reading: the vernier line that meets a main
// line is the reading's hundredths over the least count, and it is the only one.
TEST(VernierScaleLayoutTest, TheCoincidingLineShowsTheReading) {
  const int steps[3] = {10, 5, 2};  // hundredths of a mm
  for (int type = 1; type <= 3; ++type)
    for (int hundredths = 0; hundredths <= 17667; hundredths += steps[type - 1] * 7) {
      char text[16];
      std::snprintf(text, sizeof text, type == 1 ? "%.1f" : "%.2f", hundredths / 100.0);
      const auto d = VernierScaleLayout::layout(type, text);
      const int expected = (hundredths % 100) / steps[type - 1];
      std::vector<int> meeting;
      for (auto& v : d.vernier)
        for (auto& m : d.main)
          if (std::abs(v.x - m.x) < 1e-6 && v.value < int(d.vernier.size()) - 1) meeting.push_back(v.value);
      SCOPED_TRACE(text);
      ASSERT_EQ(meeting.size(), 1u);
      EXPECT_EQ(meeting.front(), expected);
    }
  // 12.36 with 50 divisions: vernier line 18 stands on the 30 mm main line.
  const auto d = VernierScaleLayout::layout(3, "12.36");
  double main30 = 0;
  for (auto& m : d.main)
    if (m.value == 30) main30 = m.x;
  EXPECT_NEAR(d.vernier[18].x, main30, 1e-9);
}

TEST(VernierScaleLayoutTest, UnreadableTextDrawsZero) {
  for (const char* bad : {"", "abc", "-3.0", "1e9", "12.3.4"}) {
    SCOPED_TRACE(bad);
    const auto d = VernierScaleLayout::layout(1, bad);
    EXPECT_EQ(d.main.front().value, 0);
    EXPECT_DOUBLE_EQ(d.zeroX, 55);
  }
}

}  // namespace
