// The spring vibrator on the bench: its period and rest stretch against the
// closed forms, measured in the stepped world; a kept amplitude without
// damping; runs told from taps; the trail's pacing and fading; the panel's
// trace, its bound while paused and after Stop; records; removal.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "mech/MechEngine.h"
#include "mech/joint/QXSpringJoint.h"
#include "mech/joint/SpringJointView.h"
#include "mech/sensor/BaseSensor.h"
#include "mech/apparatus/springVibrator/SpringVibrator.h"
#include "mech/apparatus/springVibrator/SpringVibratorReading.h"
#include "physics/view/equipment/EquipmentShell.h"
#include "physics/PhysicsBridge.h"
#include "physics/PhysicsFacade.h"
#include "physics/data/AppStr.h"
#include "platform/phys/Body.h"
#include "platform/phys/LineJoint.h"
#include "platform/phys/World.h"
#include "mech/support/VibrationFixture.h"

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
  const double rest = 200 + ball().mass() * kG / SpringVibratorReading::stiffness(ball().mass(), 1);
  EXPECT_NEAR(below(), rest, 1e-9) << "it hangs where weight and spring balance";
  EXPECT_DOUBLE_EQ(ball().mass(), SpringVibrator::kBallMass);
  ASSERT_TRUE(v->massLabel());
  EXPECT_EQ(v->massLabel()->text(), "500g") << "the ball shows its mass";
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
  // It stays at rest, and could move only up and down.
  frame(200);
  EXPECT_NEAR(below(), rest, 0.05);
  EXPECT_NEAR(ball().position().x, kX, 1e-6);
  // One placed in a running world hangs as still through its spring's first push.
  auto later = SpringVibrator::create();
  BenchDouble::put(later, kX + 600, kY);
  double lo = 1e9, hi = -1e9;
  for (int i = 0; i < 120; ++i) {
    frame();
    const double b = later->ball()->body()->position().y - kY;
    lo = std::min(lo, b);
    hi = std::max(hi, b);
  }
  EXPECT_NEAR(lo, rest, 0.01);
  EXPECT_NEAR(hi, rest, 0.01);
}

// The vibrator's own relation: the popup's k = 100 × frequency N/m and the
// ball's mass m give the period 2π √(m / k) on the experiment clock (20 ms
// a step), over the popup's whole range of k and for lighter and heavier
// balls; the ball swings about its rest m·g / K (K the world's stiffness).
struct PeriodCase {
  double frequency;
  double mass;  // g; 0: the ball's own
};

class SpringVibratorPeriodTest : public SpringVibratorTest, public testing::WithParamInterface<PeriodCase> {};

TEST_P(SpringVibratorPeriodTest, PeriodOnTheClockIsTwoPiRootMOverK) {
  const auto c = GetParam();
  frame(2);  // the new spring has pushed once
  const double m = c.mass > 0 ? c.mass : SpringVibrator::kBallMass;
  ball().setMass(m);
  v->spring()->frequency = c.frequency;
  frame();  // the vibrator tunes its spring to the new settings
  const double rest = v->restBelow();
  ball().setPosition({kX, kY + rest + 40});
  ball().setVelocity({0, 0});
  const auto s = measure(8);
  const double k = 100 * c.frequency;  // N/m, as the popup shows it
  const double T = 2 * std::numbers::pi * std::sqrt(m / 1000 / k);
  const double clock = s.period * 1.2;  // the experiment clock's seconds
  RecordProperty("period_ratio", testing::PrintToString(clock / T));
  EXPECT_NEAR(clock / T, 1, 0.01) << clock << " s on the clock against " << T;
  EXPECT_NEAR(s.centre, rest, 0.05 + 0.01 * (rest - 200)) << "it swings about its rest";
  // The steps' positions swing a little wider than they were let go (5 % at 10 steps a period).
  EXPECT_NEAR(s.amplitude, 40, 2.5);
  // Stop hangs it still there.
  v->stop();
  frame(120);
  EXPECT_NEAR(below(), rest, 0.05);
}

INSTANTIATE_TEST_SUITE_P(OverTheRange, SpringVibratorPeriodTest,
                         testing::Values(PeriodCase{0.1, 0}, PeriodCase{0.2, 0}, PeriodCase{0.5, 0},
                                         PeriodCase{1, 0}, PeriodCase{1.5, 0}, PeriodCase{2, 0},
                                         PeriodCase{1, 200}, PeriodCase{2, 1000}, PeriodCase{0.1, 100}),
                         [](const testing::TestParamInfo<PeriodCase>& i) {
                           return "k" + std::to_string(int(i.param.frequency * 100)) + "Nm_" +
                                  (i.param.mass > 0 ? std::to_string(int(i.param.mass)) + "g" : "ownBall");
                         });

TEST_F(SpringVibratorTest, WithoutDampingTheAmplitudeKeepsOverTwentySeconds) {
  frame(30);
  pull(80);
  ASSERT_TRUE(v->ballStart());
  const auto first = measure(1, 120);
  frame(60 * 20);
  const auto later = measure(1, 120);
  EXPECT_GT(later.amplitude / first.amplitude, 0.99) << first.amplitude << " then " << later.amplitude;
  EXPECT_LT(later.amplitude / first.amplitude, 1.01);
}

TEST_F(SpringVibratorTest, APlottedRestSitsOnThePanelsZeroLine) {
  // Settled with some damping, the ball rests at m·g/K below its spring's
  // rest length, which is the panel's zero line (less its one unit).
  for (double f : {1.0, 0.1, 2.0}) {
    SCOPED_TRACE(f);
    v->spring()->frequency = f;
    v->spring()->damping = 1;
    v->stop();
    frame(600);
    const double m = ball().mass(), k = SpringVibratorReading::stiffness(m, f);
    EXPECT_NEAR((below() - 200) / (m * kG / k), 1, 0.005);
    EXPECT_NEAR(v->displacement(), -1, 0.05);
  }
}

TEST_F(SpringVibratorTest, OnlyARealReleaseStartsOrRestartsARun) {
  frame(30);
  pull(4);  // a tap
  EXPECT_FALSE(v->ballStart());
  EXPECT_FALSE(v->notDrag());
  pull(60);
  ASSERT_TRUE(v->ballStart());
  const int started = v->runStart();
  frame(20);
  pull(3);  // a tap during the run keeps its time base
  EXPECT_TRUE(v->ballStart());
  EXPECT_EQ(v->runStart(), started);
  EXPECT_FALSE(v->notDrag());
  pull(40);  // a new release restarts the trace
  EXPECT_GT(v->runStart(), started);
  EXPECT_LE(v->panel()->samples().size(), 2u);
}

TEST_F(SpringVibratorTest, StopHangsTheBallAtRestAndKeepsTrailAndTrace) {
  v->stop();  // before any release: only the ball is put back
  EXPECT_FALSE(v->ballStart());
  EXPECT_NEAR(below(), v->restBelow(), 1e-9);
  EXPECT_TRUE(v->panel()->samples().empty());
  frame(30);
  v->toggleTrack();
  pull(60);
  frame(40);
  const auto samples = v->panel()->samples();
  const auto pictures = v->trail()->pictures().size();
  ASSERT_GT(samples.size(), 10u);
  ASSERT_GT(pictures, 10u);
  v->stop();
  EXPECT_NEAR(below(), v->restBelow(), 1e-9);
  EXPECT_EQ(ball().velocity().x, 0);
  EXPECT_EQ(ball().velocity().y, 0);
  EXPECT_TRUE(v->ball()->allowDrag());
  frame(30);
  EXPECT_EQ(v->panel()->samples().size(), samples.size()) << "no more samples after Stop";
  EXPECT_EQ(v->trail()->pictures().size(), pictures);
  pull(50);
  EXPECT_LE(v->panel()->samples().size(), 2u) << "the next release starts a new trace";
  EXPECT_TRUE(v->trail()->pictures().empty());
}

TEST_F(SpringVibratorTest, TheTrailIsPacedByTheSpringsFrequency) {
  struct Case {
    double f;
    int every;
  } cases[] = {{0.3, 3}, {0.31, 2}, {0.6, 2}, {0.61, 1}, {2, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.f);
    v->stop();
    v->spring()->frequency = c.f;
    if (!v->trail()->visible()) v->toggleTrack();
    frame(10);
    pull(40, 2);
    frame(1);
    const auto before = v->trail()->pictures().size();
    frame(12);
    EXPECT_EQ(v->trail()->pictures().size() - before, 12u / c.every);
  }
  // The Trail button hides and empties a shown trail; the world paused draws none.
  v->toggleTrack();
  EXPECT_FALSE(v->trail()->visible());
  EXPECT_TRUE(v->trail()->pictures().empty());
  EXPECT_EQ(v->shadowStep(), 0);
  v->toggleTrack();
  engine().setPlay(false);
  frame(10);
  EXPECT_TRUE(v->trail()->pictures().empty());
}

TEST_F(SpringVibratorTest, OldTrailPicturesFadeAndTheFortyFirstDropsTheOldest) {
  auto& trail = *v->trail();
  for (int i = 0; i < 19; ++i) trail.draw(*v->ball());
  for (auto& p : trail.pictures()) EXPECT_DOUBLE_EQ(p->alpha(), 0.4);
  const double w = trail.pictures().back()->width();
  EXPECT_NEAR(trail.pictures().back()->x(), w / 4, 1e-9);
  EXPECT_NEAR(trail.pictures().front()->x(), 19 * w / 4, 1e-9);
  trail.draw(*v->ball());
  for (int i = 0; i < 20; ++i)
    EXPECT_DOUBLE_EQ(trail.pictures()[i]->alpha(), i <= 10 ? i * 0.05 : 0.4) << i;
  for (int i = 0; i < 20; ++i) trail.draw(*v->ball());
  ASSERT_EQ(trail.pictures().size(), 40u);
  auto oldest = trail.pictures().front();
  trail.draw(*v->ball());
  EXPECT_EQ(trail.pictures().size(), 40u);
  EXPECT_NE(trail.pictures().front(), oldest);
  EXPECT_FALSE(oldest->parent());
}

TEST_F(SpringVibratorTest, ThePanelScrollsAfterFourPointOneSecondsAndStaysBoundedWhilePaused) {
  frame(30);
  pull(60);
  frame(150);  // 3 s of the clock: the trace grows from the left edge
  EXPECT_DOUBLE_EQ(v->panel()->line()->x(), 0);
  EXPECT_NEAR(v->panel()->samples().back().x - v->panel()->samples().front().x, 150 * 2, 2.5);
  frame(200);
  const auto& s = v->panel()->samples();
  EXPECT_LT(v->panel()->line()->x(), 0);
  EXPECT_NEAR(v->panel()->line()->x(), -s.front().x, 1e-9);
  EXPECT_LE(s.back().x - s.front().x, 410 + 2 + 1e-9);
  EXPECT_DOUBLE_EQ(v->panel()->window().oldX(), v->panel()->line()->x());
  const auto n = s.size();
  engine().setPlay(false);
  frame(600);
  EXPECT_EQ(v->panel()->samples().size(), n) << "a paused clock adds no samples";
  engine().setPlay(true);
  frame(5);
  EXPECT_GE(v->panel()->samples().size(), n);
}

TEST_F(SpringVibratorTest, AHiddenPanelFollowsTheDraggedMountUntilTheBallIsGrabbed) {
  // Held by the mount picture, clear of the buttons.
  auto moveMount = [&](double dx) {
    const auto at = v->body()->position();
    touch(1, TouchPhase::Began, at.x, at.y);
    for (int i = 1; i <= 5; ++i) {
      touch(1, TouchPhase::Moved, at.x + dx * i / 5, at.y);
      frame(4);
    }
    frame(20);
    touch(1, TouchPhase::Ended, at.x + dx, at.y);
    frame(2);
  };
  moveMount(100);
  EXPECT_FALSE(v->panel()->visible());
  EXPECT_NEAR(v->panel()->x(), v->body()->position().x + 500, 1e-6);
  EXPECT_GT(v->body()->position().x, kX + 50);
  const auto at = ball().position();
  touch(1, TouchPhase::Began, at.x, at.y);  // grabbed: the panel stays behind
  touch(1, TouchPhase::Ended, at.x, at.y + 30);
  frame(2);
  const double panelX = v->panel()->x();
  moveMount(100);
  EXPECT_DOUBLE_EQ(v->panel()->x(), panelX);
  v->stop();
  moveMount(-100);
  EXPECT_NEAR(v->panel()->x(), v->body()->position().x + 500, 1e-6);
  v->toggleWaveform();  // a shown panel stays where it is
  const double shownX = v->panel()->x();
  moveMount(100);
  EXPECT_DOUBLE_EQ(v->panel()->x(), shownX);
  // and moves with a finger on it.
  const double px = v->panel()->x(), py = v->panel()->y();
  drag({{px + 200, py}, {px + 150, py + 20}, {px + 120, py + 40}});
  EXPECT_DOUBLE_EQ(v->panel()->x(), px - 80);
  EXPECT_DOUBLE_EQ(v->panel()->y(), py + 40);
}

TEST_F(SpringVibratorTest, RecordsKeepTheSpringAndMendMissingOrHostileValues) {
  v->spring()->frequency = 0.3;
  v->spring()->damping = 0.5;
  auto restore = [&](const platform::core::Value& record) {
    auto again = SpringVibrator::create();
    auto shell = physics::EquipmentShell::create();
    shell->setComponent(again);
    shell->addChild(again);
    physics::PhysicsBridge::getEquipmentShellConatiner()->addChild(shell);
    again->setData(record);
    return again;
  };
  const auto record = v->getData();
  EXPECT_DOUBLE_EQ(record["fre"].toNumber(), 0.3);
  EXPECT_DOUBLE_EQ(record["dam"].toNumber(), 0.5);
  auto again = restore(record);
  ASSERT_TRUE(again->spring());
  EXPECT_DOUBLE_EQ(again->spring()->frequency, 0.3);
  EXPECT_DOUBLE_EQ(again->spring()->damping, 0.5);
  EXPECT_TRUE(again->getData() == record) << "restored and saved again, the record is equal";
  EXPECT_FALSE(again->ballStart());
  EXPECT_NEAR(again->ball()->body()->position().y - again->body()->position().y,
              200 + again->ball()->body()->mass() * kG / SpringVibratorReading::stiffness(again->ball()->body()->mass(), 0.3), 1e-9)
      << "restored at rest on its own spring";

  struct Case {
    const char* what;
    platform::core::Value fre, dam;
    double frequency, damping;
  } cases[] = {
      {"absent", platform::core::Value(), platform::core::Value(), 1, 0},
      {"not numbers", "x", true, 1, 0},
      {"out of range", 1e9, -3, 2, 0},
      {"too small", 0.0, 7, 0.1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto r = record;
    r.erase("fre");
    r.erase("dam");
    if (!c.fre.isNull()) r["fre"] = c.fre;
    if (!c.dam.isNull()) r["dam"] = c.dam;
    auto back = restore(r);
    ASSERT_TRUE(back->spring());
    EXPECT_DOUBLE_EQ(back->spring()->frequency, c.frequency);
    EXPECT_DOUBLE_EQ(back->spring()->damping, c.damping);
  }
}

TEST_F(SpringVibratorTest, TheStiffestSpringPulledFarthestStaysFinite) {
  v->spring()->frequency = SpringVibrator::kMaxFrequency;
  frame(10);
  pull(480, 12);
  for (int i = 0; i < 60 * 30; ++i) {
    frame();
    const auto p = ball().position(), u = ball().velocity();
    ASSERT_TRUE(std::isfinite(p.y) && std::isfinite(u.y)) << i;
    ASSERT_LT(std::hypot(u.x, u.y), 1e5) << i;
    ASSERT_LT(below(), 20 + 26 + 500 + 5) << "the guide holds it";
  }
}

TEST_F(SpringVibratorTest, RemovingTheShellTakesBallSpringGuideAndPanel) {
  frame(30);
  pull(50);
  auto ballBody = v->ball()->body();
  auto spring = v->spring();
  auto guide = v->guide();
  auto view = v->springView();
  ASSERT_TRUE(view && view->parent());
  struct Deletes : platform::mvc::Mediator {
    Deletes() : Mediator("deletes") {}
    std::vector<std::string> listNotificationInterests() const override {
      return {physics::AppStr::DEL_ONE_EQUIPMENT};
    }
    void handleNotification(const platform::mvc::Notification& n) override {
      items.push_back(n.getBody().object<platform::display::DisplayObject>().get());
    }
    std::vector<platform::display::DisplayObject*> items;
  };
  auto deletes = std::make_shared<Deletes>();
  physics::PhysicsFacade::getInstance().registerMediator(deletes);
  v->parent()->removeFromParent();
  frame(2);
  EXPECT_FALSE(ballBody->world());
  EXPECT_FALSE(spring->world());
  EXPECT_FALSE(guide->world());
  EXPECT_NE(std::find(deletes->items.begin(), deletes->items.end(), view.get()), deletes->items.end())
      << "the spring's view is deleted from the bench";
  EXPECT_FALSE(v->panel()->parent());
}
