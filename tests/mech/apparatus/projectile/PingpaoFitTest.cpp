// The projectile board's plain numbers: the knob's launch speed and travel,
// the least-squares parabola and the drawn curve.

#include <gtest/gtest.h>

#include <cmath>

#include "mech/apparatus/projectile/PingpaoFit.h"

using mech::PingpaoFit;
using Point = PingpaoFit::Point;

namespace {

TEST(PingpaoFitTest, TheKnobGivesFiveHundredAtTheTopAndNothingAtTheBottomAndStaysInItsTravel) {
  struct Case {
    double knobX, speed, clamped;
  } cases[] = {{-146, 500, -146}, {25, 0, 25}, {-60.5, 250, -60.5}, {-400, 500, -146}, {90, 0, 25},
               {NAN, 500, -146}};
  for (const auto& c : cases) {
    EXPECT_NEAR(PingpaoFit::launchSpeed(c.knobX), c.speed, 1e-9) << c.knobX;
    EXPECT_DOUBLE_EQ(PingpaoFit::clampKnobX(c.knobX), c.clamped) << c.knobX;
  }
  // The knob runs on a line of the ramp's slope.
  EXPECT_DOUBLE_EQ(PingpaoFit::knobY(-146), -127);
  EXPECT_NEAR(PingpaoFit::knobY(25), -127 + 171 * std::tan(0.6553981633974483), 1e-9);
}

TEST(PingpaoFitTest, TheFitRecoversAParabolaAndRefusesTooFewDistinctX) {
  auto onParabola = [](std::initializer_list<double> xs) {
    std::vector<Point> pts;
    for (double x : xs) pts.push_back({x, -388 + 0.4 * (x + 270) + 0.0015 * (x + 270) * (x + 270)});
    return pts;
  };
  auto abc = PingpaoFit::getNiheCurABC(onParabola({-270, -200, -50, 120, 300}));
  ASSERT_TRUE(abc);
  EXPECT_NEAR(abc->c, 0.0015, 1e-12);
  EXPECT_NEAR(abc->b, 0.4 + 2 * 0.0015 * 270, 1e-9);
  EXPECT_NEAR(abc->a, -388 + 0.4 * 270 + 0.0015 * 270 * 270, 1e-6);
  // Exactly three different x fix the parabola; fewer fix none.
  EXPECT_TRUE(PingpaoFit::getNiheCurABC(onParabola({-270, 0, 200})));
  struct Few {
    const char* what;
    std::vector<Point> pts;
  } few[] = {{"none", {}},
             {"the start point alone", {{-270, -388}}},
             {"two x", {{-270, -388}, {100, 50}}},
             {"five points on two x", {{-270, -388}, {-270, -380}, {100, 50}, {100, 60}, {100, 70}}},
             {"a non-finite point among two x", {{-270, -388}, {100, 50}, {NAN, 3}}}};
  for (const auto& f : few) EXPECT_FALSE(PingpaoFit::getNiheCurABC(f.pts)) << f.what;
}

TEST(PingpaoFitTest, ACurveStartsAtTheStartPointAndStopsAboveTheFloor) {
  // y = -388 + 0.002 (x + 270)²: passes y = 215 at x = -270 + √(603 / 0.002) ≈ 279.1.
  const double c = 0.002;
  const PingpaoFit::Abc fit{-388 + c * 270 * 270, 2 * c * 270, c};
  const auto line = PingpaoFit::curvePoints(fit);
  ASSERT_GE(line.size(), 2u);
  EXPECT_DOUBLE_EQ(line.front().x, -270);
  EXPECT_DOUBLE_EQ(line.front().y, -388);
  EXPECT_DOUBLE_EQ(line.back().x, 279);
  EXPECT_LE(line.back().y, 215);
  // A flat fit runs to the last x.
  EXPECT_DOUBLE_EQ(PingpaoFit::curvePoints({0, 0, 0}).back().x, 329);

  // A series draws only with two catches or more.
  PingpaoFit::Series s;
  s.points = {{-270, -388}, {-200, -378}, {0, -242}};
  s.length = 1;
  EXPECT_TRUE(PingpaoFit::seriesCurve(s).empty());
  s.length = 2;
  EXPECT_FALSE(PingpaoFit::seriesCurve(s).empty());
  s.points = {{-270, -388}, {100, 0}, {100, 10}};
  EXPECT_TRUE(PingpaoFit::seriesCurve(s).empty()) << "two different x draw no curve";
}

}  // namespace
