// The spring scale: weights read m·g on each range, the knob and the
// automatic re-zero, the theoretical force, grams only at standard gravity,
// the track of the largest stretch, and the record.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "mech/world/WorldFixture.h"
#include "mech/apparatus/hookedWeight/HockGouTop.h"
#include "mech/apparatus/springScale/ReadKd.h"
#include "mech/hook/SpringHook.h"
#include "mech/apparatus/springScale/SpringTension.h"
#include "mech/hook/SpringTopHock.h"
#include "platform/core/Clock.h"
#include "platform/core/TimerQueue.h"
#include "platform/display/Quad.h"
#include "platform/display/TouchProcessor.h"
#include "platform/phys/PivotJoint.h"

namespace {

using mech::SpringTension;
using platform::core::Value;
using platform::display::TouchPhase;

class SpringTensionTest : public mechtest::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    auto& ctx = platform::core::Context::current();
    clock = std::make_shared<platform::core::ManualClock>();
    timers = &ctx.put<platform::core::TimerQueue>(std::make_shared<platform::core::TimerQueue>(*clock));
    touches = std::make_unique<platform::display::TouchProcessor>(*stage);
  }
  void TearDown() override {
    touches.reset();
    WorldFixture::TearDown();
  }
  std::shared_ptr<platform::display::Sprite> shellOf(
      const std::shared_ptr<platform::display::DisplayObject>& o) {
    auto shell = platform::display::Sprite::create();
    shell->addChild(o);
    equipment->addChild(shell);
    return shell;
  }
  std::shared_ptr<SpringTension> scale(double x = 1024, double y = 600) {
    auto s = SpringTension::create();
    s->setX(x);
    s->setY(y);
    shellOf(s);
    s->init();
    return s;
  }
  // A scale restored from `record`, as the bench restores a scene.
  std::shared_ptr<SpringTension> restored(const Value& record) {
    auto s = SpringTension::create();
    shellOf(s);
    s->setDataBeforeAddToStage(record);
    s->setData(record);
    return s;
  }
  // A scale with a known zero error: the pointer picture p px off.
  std::shared_ptr<SpringTension> scaleWithOffset(double p, double x = 1024, double y = 600) {
    auto first = scale(x, y);
    Value r = first->getData();
    first->parent()->removeFromParent();
    r["tiaoling"] = Value::array({Value(40.0), Value(p)});
    return restored(r);
  }
  // A load of `grams` whose upper hook meets the scale's hook.
  std::shared_ptr<mech::HockGouTop> hang(const std::shared_ptr<SpringTension>& s, double grams, double aside = 3) {
    auto hb = s->gou->body();
    auto load = mech::HockGouTop::create(platform::display::Quad::create(20, 40, 0x808080));
    load->setX(hb->position().x + aside);
    load->setY(hb->position().y + 35);
    shellOf(load);
    load->init();
    load->body()->setMass(grams);
    return load;
  }
  void frame(int n = 1) {
    for (int i = 0; i < n; ++i) {
      stage->advanceTime(1000.0 / 60);
      clock->advance(1000.0 / 60);
      timers->update();
    }
  }
  void touch(TouchPhase phase, double x, double y) {
    touches->enqueue(0, phase, x, y);
    touches->process(now += 16);
  }
  bool hooked(const std::shared_ptr<SpringTension>& s) { return s->hookJoined(); }

  std::shared_ptr<platform::core::ManualClock> clock;
  platform::core::TimerQueue* timers = nullptr;
  std::unique_ptr<platform::display::TouchProcessor> touches;
  double now = 0;
};

TEST_F(SpringTensionTest, AHangingWeightReadsItsWeightOnEveryRange) {
  struct Case {
    int range;
    double grams;
  };
  for (const Case c : {Case{0, 100}, Case{0, 400}, Case{1, 500}, Case{2, 1000}, Case{2, 1200}}) {
    SCOPED_TRACE(testing::Message() << "range " << c.range << ", " << c.grams << " g");
    auto s = scale();
    s->setMaxRange(c.range);
    frame(60);
    const double t0 = s->travel(), f0 = s->force;
    EXPECT_NEAR(s->headJoint()->bodies()[0]->position().y, 600, 1) << "held where it was left";

    auto load = hang(s, c.grams);
    frame(900);  // a heavy load swings for seconds before it settles
    ASSERT_TRUE(hooked(s));
    const double weight = c.grams * 9.8 / 1000;  // N
    const double R = 5 * std::pow(2, c.range);
    // The three springs give 196 px for R to within 0.3 %; readings are in 0.01 N.
    EXPECT_NEAR(s->force - f0, weight, 0.02 + 0.003 * weight);
    EXPECT_NEAR(s->travel() - t0, weight / R * SpringTension::kFullTravel, 1.0 + 0.003 * 196);
    EXPECT_NEAR(s->body()->position().y, 600, 1) << "the housing stays held at its top";
    s->parent()->removeFromParent();
    load->parent()->removeFromParent();
    frame();
  }
}

TEST_F(SpringTensionTest, AHeavyLoadThatTearsTheScaleApartIsLetGo) {
  auto s = scale();
  s->setMaxRange(2);
  frame(30);
  hang(s, 1600);  // dropped from rest it overshoots onto the end stop
  frame(120);
  EXPECT_TRUE(std::isfinite(s->force));
  EXPECT_NEAR(s->body()->position().y, 600, 2) << "the scale stays where it was held";
  EXPECT_NEAR(s->body()->position().x, 1024, 2);
  EXPECT_LT(std::abs(s->travel()), 210);
  EXPECT_LT(std::abs(s->biao->body()->velocity().y), 2000);
  EXPECT_FALSE(hooked(s));
}

TEST_F(SpringTensionTest, TheKnobZeroesTheScaleWhichThenReturnsToZeroByItself) {
  auto s = scaleWithOffset(10);  // +10 px: about +0.26 N on 5 N
  frame(30);
  EXPECT_NE(s->readingText(), "0.00N");
  EXPECT_NEAR(s->force, 5 * (s->travel() + 10 - 3.5) / 196, 0.006);
  ASSERT_TRUE(s->tiaoWindow()->touchable());

  // A drag on the knob's window zeroes the reading at the present travel.
  const double kx = 1024, ky = 600 - 195 + 44;  // on the knob's grip, below the ring
  touch(TouchPhase::Began, kx, ky);
  touch(TouchPhase::Moved, kx, ky + 3);
  touch(TouchPhase::Ended, kx, ky + 3);
  frame();
  EXPECT_EQ(s->readingText(), "0.00N");
  EXPECT_EQ(s->knobOffset(), 30);
  EXPECT_TRUE(s->hasTiaoling());
  EXPECT_FALSE(s->tiaoWindow()->touchable()) << "no knob at zero";
  EXPECT_NEAR(s->body()->position().y, 600, 1) << "the knob's touch moved nothing";

  // A load: the knob rests; taking it off brings the reading back to zero.
  auto load = hang(s, 200);
  frame(200);
  ASSERT_TRUE(hooked(s));
  EXPECT_NEAR(s->force, 1.96, 0.02);
  EXPECT_FALSE(s->tiaoWindow()->touchable());
  load->parent()->removeFromParent();
  frame(120);
  EXPECT_EQ(s->readingText(), "0.00N");
}

TEST_F(SpringTensionTest, ATheoreticalForceShowsWhileTheReadingIsSteady) {
  auto s = scaleWithOffset(0);
  frame(30);
  s->setNearForce(1.47);
  frame(2);
  EXPECT_EQ(s->readingText(), "1.47N");
  s->setShowNorG(1);
  frame();
  EXPECT_EQ(s->readingText(), "150.00g");
  // While the reading moves by more than 0.018 N a frame it is shown instead.
  s->setShowNorG(0);
  hang(s, 300);
  frame(3);
  EXPECT_NE(s->readingText(), "1.47N");
  s->setNearForce(-1);
  frame(300);
  EXPECT_EQ(s->readingText().back(), 'N');
}

TEST_F(SpringTensionTest, GramsOnlyAtStandardGravity) {
  auto s = scaleWithOffset(-1.27);  // zero with the pointer's and hook's own 2 g on the spring
  frame(30);
  EXPECT_EQ(s->readingText(), "0.00N");
  s->setShowNorG(1);
  hang(s, 150);
  frame(900);
  EXPECT_EQ(s->g, 98);
  const auto text = s->readingText();
  ASSERT_EQ(text.back(), 'g');
  EXPECT_NEAR(std::stod(text), 150, 2.0);

  world().setGravity({0, 1000});
  frame();
  EXPECT_EQ(s->g, 49);
  EXPECT_EQ(s->showNorG(), 0);
  EXPECT_EQ(s->readingText().back(), 'N');
}

TEST_F(SpringTensionTest, TheTrackKeepsTheLargestStretchUntilSwitched) {
  auto s = scale();
  frame(30);
  s->setOpenTrack(true);
  auto load = hang(s, 300);
  frame(200);
  const double deepest = s->trackY();
  EXPECT_GT(deepest, s->travel() - 1);
  EXPECT_GT(deepest, 40);
  load->parent()->removeFromParent();
  frame(120);
  EXPECT_EQ(s->trackY(), deepest) << "the line stays after the load is gone";
  EXPECT_LT(s->travel(), 10);
  s->setOpenTrack(true);
  EXPECT_EQ(s->trackY(), 0);
  s->setOpenTrack(false);
  frame(5);
  EXPECT_EQ(s->trackY(), 0);
}

TEST_F(SpringTensionTest, AConstantSpeedPullWalksTheHeldPointUntilTheRangeOrTheStageEdge) {
  auto s = scale();
  frame(10);
  const double y0 = s->headJoint()->anchor2.y;
  s->setTimesMoveRate(4);
  frame(10);
  EXPECT_NEAR(s->headJoint()->anchor2.y, y0 - 40, 1e-6);
  EXPECT_FALSE(s->headJoint()->stiff);
  frame(200);  // the point leaves the stage at its top: the pull stops, the scale is held where it is
  EXPECT_EQ(s->timesMoveRate(), 0);
  EXPECT_TRUE(s->headJoint()->stiff);
  EXPECT_NEAR(s->headJoint()->anchor2.y, s->body()->position().y + SpringTension::kTopY, 1e-6);
  EXPECT_LT(s->body()->position().y, 300);

  // Pulling against a fixed hook: the pull stops once the reading reaches the range.
  // No zero error: the pointer's guide ends at travel 204 px, so a scale whose
  // zero error is below -4.5 px cannot hold R (it holds R × (200.5 + p) / 196).
  auto s2 = scaleWithOffset(0, 600, 600);
  frame(10);
  auto anchor = hang(s2, 10);
  anchor->body()->setType(platform::phys::BodyType::Static);
  frame(5);
  ASSERT_TRUE(hooked(s2));
  s2->setTimesMoveRate(4);
  frame(120);
  EXPECT_EQ(s2->timesMoveRate(), 0);
  EXPECT_GE(s2->force, 4.9);
  EXPECT_LE(s2->force, 5.3);
}

TEST_F(SpringTensionTest, ARecordKeepsRangeTrackRotationRateOffsetsAndTheJoinedHook) {
  auto s = scaleWithOffset(7);
  s->setMaxRange(2);
  s->setOpenTrack(true);
  s->setForceRange(1.5);
  auto load = hang(s, 500);
  frame(900);
  ASSERT_TRUE(hooked(s));
  const double f = s->force;
  s->setTimesMoveRate(3);
  Value r = s->getData();
  Value loadRecord = load->getData();
  EXPECT_EQ(r["classType"].asString(), SpringTension::kClassName);
  EXPECT_EQ(r["gouID"].asString(), s->gou->ID);
  EXPECT_TRUE(r["lastGou"]["body1ID"].isString());
  // The range change kept the zero: the offset moved by the parts' own stretch.
  const double p = s->pointerOffset();
  EXPECT_GT(p, 7);
  EXPECT_LT(p, 8);
  EXPECT_EQ(r["tiaoling"][1].toNumber(), p);
  EXPECT_EQ(r["maxRange"].toInt(), 2);

  // Both come back: the load first, then the scale, whose hook joins it again.
  s->parent()->removeFromParent();
  load->parent()->removeFromParent();
  frame();
  auto load2 = mech::HockGouTop::create(platform::display::Quad::create(20, 40, 0x808080));
  shellOf(load2);
  load2->setDataBeforeAddToStage(loadRecord);
  auto s2 = SpringTension::create();
  shellOf(s2);
  s2->setDataBeforeAddToStage(r);
  load2->setData(loadRecord);
  s2->setData(r);
  EXPECT_TRUE(hooked(s2));
  EXPECT_EQ(s2->maxRange(), 2);
  EXPECT_EQ(s2->rangeNewtons(), 20);
  EXPECT_TRUE(s2->openTrack());
  EXPECT_EQ(s2->timesMoveRate(), 3) << "a saved pull resumes";
  s2->setTimesMoveRate(0);
  EXPECT_EQ(s2->forceRange(), 1.5);
  EXPECT_EQ(s2->knobOffset(), 40);
  EXPECT_EQ(s2->pointerOffset(), p) << "the saved offset belongs to the saved range";
  EXPECT_FALSE(s2->hasTiaoling());
  load2->body()->setMass(500);
  frame(900);
  EXPECT_NEAR(s2->force, f, 0.03);
}

TEST_F(SpringTensionTest, AScaleHangsFromAnotherScalesHookByItsRing) {
  auto upper = scale(1024, 500);
  frame(10);
  // The lower scale's ring meets the upper scale's hook.
  const auto hookAt = upper->gou->body()->position();
  auto lower = scale(hookAt.x, hookAt.y + 189.5);  // ring on the hook, joining points together
  frame(240);
  EXPECT_TRUE(lower->headGou()->bind.lock() == std::static_pointer_cast<mech::HockBase>(upper->gou));
  EXPECT_FALSE(lower->headJoint()->active);
  // The upper scale carries the lower one's 3.1 g.
  EXPECT_GT(upper->travel(), lower->travel());
}

}  // namespace

namespace {

// The scale's own relation: a zeroed scale shows a load of m grams as
// m · 9.8 / 1000 N, within half its last digit and the spring's 0.1 %, on
// every range, also when the range was changed after zeroing with the load
// on; rounded, not cut (70 g shows "0.69N"); and its pointer stands where
// its figures give that force (the zero 65.5 px above the housing's centre,
// the range's full travel below it).
struct LoadCase {
  int zeroedOn;  // range index the knob zeroed it on
  int range;     // range index it reads on
  double grams;
};

class SpringTensionLoadTest : public SpringTensionTest, public testing::WithParamInterface<LoadCase> {
 protected:
  // The pointer picture's centre below the housing's centre (px).
  static double pointerAt(const SpringTension& s) {
    auto pic = s.biao->picture();
    const auto centre = pic->localToGlobal({pic->width() / 2, pic->height() / 2});
    return s.globalToLocal(centre).y;
  }
};

TEST_P(SpringTensionLoadTest, ShowsTheLoadRoundedToItsLastDigit) {
  const auto c = GetParam();
  auto s = scale();
  s->setMaxRange(c.zeroedOn);
  frame(60);
  const double kx = 1024, ky = 600 - 195 + 44;  // the knob's grip
  touch(TouchPhase::Began, kx, ky);
  touch(TouchPhase::Moved, kx, ky + 3);
  touch(TouchPhase::Ended, kx, ky + 3);
  frame();
  ASSERT_EQ(s->readingText(), "0.00N");
  auto load = hang(s, c.grams, 0);  // right under the hook: no swing
  frame(120);
  ASSERT_TRUE(hooked(s));
  s->setMaxRange(c.range);
  frame(600);
  const double newtons = c.grams * 9.8 / 1000;
  char due[32];
  std::snprintf(due, sizeof due, "%.2fN", std::floor(newtons * 100 + 0.5) / 100);
  const double unrounded = (s->travel() + s->pointerOffset() - 3.5) / s->fullTravel() * s->rangeNewtons();
  RecordProperty("unrounded_ratio", testing::PrintToString(unrounded / newtons));
  // The spring settles within 0.06 px of its rest and 0.1 % of its load.
  const double spring = 0.06 / s->fullTravel() * s->rangeNewtons() + 0.001 * newtons;
  EXPECT_NEAR(unrounded, newtons, spring);
  EXPECT_NEAR(s->force, newtons, 0.005 + spring) << "within half its last digit";
  if (c.grams == 70 || c.grams == 100) EXPECT_EQ(s->readingText(), due) << newtons << " N";
  EXPECT_NEAR(pointerAt(*s), -65.5 + s->force / s->rangeNewtons() * 196, 0.5) << "the pointer shows the figures";
}

INSTANTIATE_TEST_SUITE_P(OverTheRanges, SpringTensionLoadTest,
                         testing::Values(LoadCase{0, 0, 70}, LoadCase{0, 0, 100}, LoadCase{0, 0, 250},
                                         LoadCase{0, 0, 450}, LoadCase{1, 1, 70}, LoadCase{1, 1, 700},
                                         LoadCase{2, 2, 70}, LoadCase{2, 2, 1200}, LoadCase{0, 2, 100},
                                         LoadCase{2, 0, 100}, LoadCase{0, 1, 350}),
                         [](const testing::TestParamInfo<LoadCase>& i) {
                           return "zeroed" + std::to_string(i.param.zeroedOn) + "_range" +
                                  std::to_string(i.param.range) + "_" + std::to_string(int(i.param.grams)) + "g";
                         });

TEST_F(SpringTensionTest, ANewScalesPointerShowsItsZeroError) {
  // A new scale's random error, then known ones.
  for (double p : {double(NAN), -8.0, 0.0, 6.0}) {
    SCOPED_TRACE(p);
    auto s = std::isnan(p) ? scale() : scaleWithOffset(p);
    frame(120);
    auto pic = s->biao->picture();
    const double at = s->globalToLocal(pic->localToGlobal({pic->width() / 2, pic->height() / 2})).y;
    EXPECT_NEAR(at, -65.5 + s->force / 5 * 196, 0.5) << s->readingText();
    s->parent()->removeFromParent();
    frame();
  }
}

}  // namespace
