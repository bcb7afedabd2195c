// The spring vibrator on the bench: its period and rest stretch against the
// closed forms, measured in the stepped world; a kept amplitude without
// damping; runs told from taps; the trail's pacing and fading; the panel's
// trace, its bound while paused and after Stop; records; removal.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "mech/MechEngine.h"
#include "mech/joint/QXSpringJoint.h"
#include "mech/joint/SpringJointView.h"
#include "mech/sensor/BaseSensor.h"
#include "mech/view/SpringVibrator.h"
#include "mech/view/springVibrator/SpringVibratorReading.h"
#include "physics/view/equipment/EquipmentShell.h"
#include "physics/PhysicsBridge.h"
#include "platform/phys/Body.h"
#include "platform/phys/LineJoint.h"
#include "platform/phys/World.h"
#include "mech/vibration/VibrationFixture.h"

using namespace mechtest;
using mech::SpringVibrator;
using mech::SpringVibratorReading;
using platform::display::TouchPhase;

namespace {

constexpr double kG = 2000;
constexpr double kX = 700, kY = 250;

class SpringVibratorTest : public VibrationFixture {
 protected:
  void SetUp() override {
    loadAtlas("phasePosition");
    v = SpringVibrator::create();
    BenchDouble::put(v, kX, kY);
  }
  platform::phys::Body& ball() { return *v->ball()->body(); }
  double below() { return ball().position().y - v->body()->position().y; }
  // Pulls the ball down by dy with the drag tool and lets go.
  void pull(double dy, int steps = 8) {
    const auto at = ball().position();
    touch(1, TouchPhase::Began, at.x, at.y);
    for (int i = 1; i <= steps; ++i) {
      touch(1, TouchPhase::Moved, at.x, at.y + dy * i / steps);
      frame(3);
    }
    frame(30);
    touch(1, TouchPhase::Ended, at.x, at.y + dy);
  }
  struct Swing {
    double period = NAN;  // world seconds (1/60 s a step)
    double centre = NAN;  // middle of the swing below the mount (units)
    double amplitude = NAN;
  };
  // Period from downward crossings of the swing's middle over `periods` swings.
  Swing measure(int periods, int maxSteps = 60 * 30) {
    std::vector<double> ys;
    for (int i = 0; i < 120; ++i) {
      frame();
      ys.push_back(below());
    }
    const auto [lo, hi] = std::minmax_element(ys.begin(), ys.end());
    Swing s;
    s.centre = (*lo + *hi) / 2;
    s.amplitude = (*hi - *lo) / 2;
    std::vector<double> crossings;
    double prev = below() - s.centre;
    for (int step = 1; step < maxSteps && int(crossings.size()) <= periods; ++step) {
      frame();
      const double now = below() - s.centre;
      if (prev < 0 && now >= 0) crossings.push_back(step - 1 + (-prev) / (now - prev));
      prev = now;
    }
    if (int(crossings.size()) > periods) s.period = (crossings.back() - crossings.front()) / periods / 60.0;
    return s;
  }

  std::shared_ptr<SpringVibrator> v;
};

}  // namespace

TEST_F(SpringVibratorTest, ItHangsOnItsSpringUnderTheMount) {
  EXPECT_TRUE(v->body()->isKinematic());
  EXPECT_NEAR(below(), 200, 1e-9);
  ASSERT_TRUE(v->spring());
  EXPECT_DOUBLE_EQ(v->spring()->frequency, 1);
  EXPECT_DOUBLE_EQ(v->spring()->damping, 0);
  EXPECT_NEAR(v->spring()->springLength, 159, 1e-9);
  ASSERT_TRUE(v->springView());
  EXPECT_EQ(v->springView()->count, 15);
  for (auto& h : {v->springView()->joint1(), v->springView()->joint2()}) {
    ASSERT_TRUE(h);
    EXPECT_FALSE(h->allowDrag());
    EXPECT_FALSE(h->allowMove());
  }
  ASSERT_TRUE(v->guide());
  EXPECT_FALSE(v->panel()->visible());
  EXPECT_FALSE(v->trail()->visible());
  EXPECT_EQ(v->parent()->getChildIndex(v->panel().get()), 0);
  EXPECT_DOUBLE_EQ(v->panel()->x(), kX + 500);
  EXPECT_EQ(v->getPropertySetClassName(), SpringVibrator::kPopupClassName);
  // It moves only up and down.
  frame(200);
  EXPECT_NEAR(ball().position().x, kX, 1e-6);
}

TEST_F(SpringVibratorTest, PeriodAndRestStretchMeetTheClosedForms) {
  // Let go at the spring's rest length, the ball swings about m·g/k with
  // T = 2π √(m / k), k = 108.156 × 60 × frequency g/s².
  const double own = ball().mass();
  for (double f : {0.5, 1.0}) {
    for (double m : {own, 40.0, 100.0}) {
      SCOPED_TRACE(testing::Message() << "m " << m << " g, f " << f);
      ball().setMass(m);
      v->spring()->frequency = f;
      v->stop();
      const double k = SpringVibratorReading::stiffness(f);
      const auto s = measure(8);
      const double T = 2 * std::numbers::pi * std::sqrt(m / k);
      const double stretch = m * kG / k;
      EXPECT_NEAR(s.period / T, 1, 0.005) << s.period << " s against " << T;
      EXPECT_NEAR((s.centre - 200) / stretch, 1, 0.005) << s.centre - 200 << " against " << stretch;
      EXPECT_NEAR(s.amplitude / stretch, 1, 0.02);
    }
  }
}
