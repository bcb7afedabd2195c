// The cam-driven resonance: the masses' travel against the resonance
// factor (1 − d/50)^10, the knob's stops and steps, the switch's tap, the
// heads' stroke ends, settling back, pausing, and its record.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "mech/tools/ToolFixture.h"
#include "mech/apparatus/resonance/SpringSystem.h"
#include "mech/apparatus/resonance/ResonanceModel.h"

using namespace mechtest;
using mech::ResonanceModel;
using mech::SpringSystem;
using platform::display::TouchPhase;

namespace {

// Builds a running model whose dial reads q. A reading spans 2.5 on the knob and is rounded down,
// so the extra 0.2 keeps the value clear of the boundary: q = 10 gives 25.2, which reads 10.
ResonanceModel atSpeed(int q) {
  ResonanceModel m;
  m.setKnobValue(q * 2.5 + 0.2);  // the dial's first step that reads q
  m.isOpen = true;
  return m;
}

// A mass's travel over one whole stroke of its head, after the run settles.
double strokeTravel(ResonanceModel m, int mass) {
  // The model is passed by value, so these settling steps leave the caller's copy where it was.
  for (int i = 0; i < 300; ++i) m.step();
  // Wait for the head to turn, then sum one stroke.
  const bool dir = m.heads[mass].isup;
  while (m.heads[mass].isup == dir) m.step();
  double travel = 0;
  const bool stroke = m.heads[mass].isup;
  // The step that flips isup still belongs to the old stroke: the loop above ends on it uncounted,
  // and this one counts it before leaving. The sum therefore covers whole strokes, for example
  // three frames at speed 40.
  while (m.heads[mass].isup == stroke) {
    const double y = m.masses[mass].y;
    m.step();
    travel += std::abs(m.masses[mass].y - y);
  }
  return travel;
}

TEST(ResonanceModelTest, EachMassTravelsByTheResonanceFactor) {
  struct Case {
    int speed;
    double left, right;  // factors
  };
  // The left mass answers best to speed 25 and the right one to 15. At 20 both are 5 away, giving
  // 0.9^10 = 0.3487; at 40 they are 15 and 25 away, giving 0.7^10 = 0.0282 and 0.5^10 = 0.000977.
  const std::vector<Case> cases = {{25, 1, 0.1074}, {15, 0.1074, 1}, {20, 0.3487, 0.3487}, {40, 0.0282, 0.000977}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.speed);
    EXPECT_NEAR(ResonanceModel::factor(c.speed, 25), c.left, 5e-5);
    EXPECT_NEAR(ResonanceModel::factor(c.speed, 15), c.right, 5e-5);
    auto m = atSpeed(c.speed);
    const double v = m.headSpeed();
    EXPECT_NEAR(v, 0.2 + c.speed / 50.0 * 9.8, 1e-12);
    // One stroke takes ceil(22 / v) frames of 360 v / 22 × factor each.
    const double frames = std::ceil(22 / v - 1e-9);
    for (int i = 0; i < 2; ++i) {
      const double f = i == 0 ? c.left : c.right;
      const double want = std::min(frames * 360 * v / 22 * ResonanceModel::factor(c.speed, i ? 15 : 25), 360.0);
      // A mass at its own speed is left out here because it runs into the ends of its range; the
      // sweep below covers that case.
      if (f < 0.99) EXPECT_NEAR(strokeTravel(m, i), want, 1e-6) << "mass " << i;
    }
  }
  // At its own speed a mass swings through its whole range, ±180.
  auto m = atSpeed(25);
  double lo = 1e9, hi = -1e9;
  for (int i = 0; i < 400; ++i) {
    m.step();
    lo = std::min(lo, m.masses[0].y);
    hi = std::max(hi, m.masses[0].y);
  }
  // Equality can be exact because the ends cut the swing short: at speed 25 the head moves 5.1 a
  // frame, so a stroke's five frames of about 83.5 would carry the mass 417, more than the 360
  // available.
  EXPECT_DOUBLE_EQ(lo, 460 - 180);
  EXPECT_DOUBLE_EQ(hi, 460 + 180);
}

TEST(ResonanceModelTest, TheKnobStopsAtBothEndsInStepsOfPointFour) {
  ResonanceModel m;
  m.addNum(-2);
  EXPECT_EQ(m.knobValue(), 0);
  m.addNum(2);
  EXPECT_NEAR(m.knobValue(), 0.4, 1e-12);
  // With the step above this makes 250 steps of 0.4, the full 100.
  for (int i = 0; i < 249; ++i) m.addNum(2);
  EXPECT_EQ(m.knobValue(), 100);
  EXPECT_EQ(m.quanNum(), 40);
  m.addNum(2);
  EXPECT_EQ(m.knobValue(), 100);
  m.addNum(-2);
  // One step down is 99.6, and 99.6 / 2.5 = 39.84 reads 39, so the top reading holds only at the
  // stop itself.
  EXPECT_EQ(m.quanNum(), 39);
}

TEST(ResonanceModelTest, AHeadStopsExactlyAtItsStrokeEnds) {
  auto m = atSpeed(40);  // 8.04 a frame
  std::vector<double> ys;
  for (int i = 0; i < 12; ++i) {
    m.step();
    ys.push_back(m.heads[0].y);
    EXPECT_GE(m.heads[0].y, 30);
    EXPECT_LE(m.heads[0].y, 52);
  }
  // The head starts at 41, midway between 30 and 52. Its second frame would reach 57.08 and is cut
  // to 52; on the way back 43.96 and 35.92 are followed by 27.88, cut to 30.
  EXPECT_DOUBLE_EQ(ys[0], 41 + 8.04);
  EXPECT_DOUBLE_EQ(ys[1], 52);
  EXPECT_DOUBLE_EQ(ys[2], 52 - 8.04);
  EXPECT_DOUBLE_EQ(ys[4], 30);
}

TEST(ResonanceModelTest, SpeedZeroFreezesAndSwitchingOffSettlesBack) {
  auto m = atSpeed(25);
  for (int i = 0; i < 7; ++i) m.step();
  const double y = m.masses[0].y;
  ASSERT_NE(y, 460);
  m.setKnobValue(0);
  for (int i = 0; i < 50; ++i) m.step();
  EXPECT_EQ(m.masses[0].y, y) << "speed 0 freezes the masses";
  m.isOpen = false;
  for (int i = 0; i < 50; ++i) m.step();
  EXPECT_EQ(m.masses[0].y, y) << "and switching off does not bring them back";
  // A mass 180 from rest with the switch off is back after 40 frames.
  m.setKnobValue(50);
  // The knob has to be turned up first, since at speed 0 a displaced mass stays put even with the
  // switch off.
  m.masses[0].y = 460 + 180;
  for (int i = 0; i < 39; ++i) m.step();
  // A small remainder must be left after frame 39, so that the next step shows the mass landing
  // exactly on 460 instead of overshooting it.
  EXPECT_GT(std::abs(m.masses[0].y - 460), 0);
  EXPECT_LE(std::abs(m.masses[0].y - 460), 3);
  m.step();
  EXPECT_EQ(m.masses[0].y, 460);
}

TEST(ResonanceModelTest, TheBeltsStartDrawnAndMoveWithTheMotor) {
  ResonanceModel m;
  EXPECT_EQ(m.belts[0].offset, 3);
  EXPECT_EQ(m.belts[1].offset, 2);
  m.isOpen = true;
  m.step();
  EXPECT_EQ(m.belts[0].offset, 3) << "no speed: the belts stand";
  m.setKnobValue(25.2);  // speed 10: belt periods 2 and 4
  EXPECT_EQ(m.beltPeriod(0), 2);
  EXPECT_EQ(m.beltPeriod(1), 4);
  // From 3, three moves of 3 make 12; passing 10 sends the offset back to 0, not to the remainder
  // 2.
  for (int i = 0; i < 3; ++i) m.step();
  EXPECT_EQ(m.belts[0].offset, 0) << "3 + 3 + 3 + 3 reaches 10";
  EXPECT_EQ(m.belts[1].offset, 4) << "moves every other frame";
}

class SpringSystemTest : public ToolFixture {
 protected:
  void SetUp() override {
    ToolFixture::SetUp();
    s = SpringSystem::create();
    BenchDouble::put(s, 200, 100);
  }
  // Turns a point inside a part into stage coordinates, so the touches land on it wherever the
  // bench item was put.
  platform::display::Point at(const platform::display::DisplayObject& o, double x, double y) {
    return o.localToGlobal({x, y});
  }
  std::shared_ptr<SpringSystem> s;
};

TEST_F(SpringSystemTest, TheKnobFollowsTheFingerAndShowsTheSpeed) {
  const auto p = at(*s->knob(), 20, 20);
  std::vector<std::pair<double, double>> path{{p.x, p.y}};
  // The finger goes in 70 moves of one unit, each worth 0.4 on the knob: 28 in all, which reads 11
  // because 28 / 2.5 = 11.2.
  for (int i = 1; i <= 70; ++i) path.push_back({p.x + i, p.y});
  drag(path);
  EXPECT_NEAR(s->model().knobValue(), 28, 1e-9);
  EXPECT_EQ(s->model().quanNum(), 11);
  EXPECT_NE(s->speedText()->text().find("11"), std::string::npos);
  EXPECT_NEAR(s->knob()->dialDegrees(), -28 * 0.3, 1e-9);
  EXPECT_FALSE(s->cannotSystemDrag());
}

TEST_F(SpringSystemTest, ATapTogglesTheSwitchButAStrayingTouchDoesNot) {
  const auto p = at(*s->switchArea(), 50, 30);
  tap(p.x, p.y);
  EXPECT_TRUE(s->model().isOpen);
  EXPECT_EQ(s->switchClip()->currentFrame(), 1);
  // The touch comes back to its starting point before it lifts, so the farthest distance reached
  // decides, not where it ends.
  drag({{p.x, p.y}, {p.x + 35, p.y}, {p.x, p.y}});
  EXPECT_TRUE(s->model().isOpen) << "strayed more than 30 units";
  tap(p.x, p.y);
  EXPECT_FALSE(s->model().isOpen);
  EXPECT_EQ(s->switchClip()->currentFrame(), 0);
}

TEST_F(SpringSystemTest, ItRunsOnlyWhilePlayingAndTheRecordKeepsItsSettings) {
  s->toggleSwitch();
  for (int i = 0; i < 63; ++i) s->turnKnob(2);  // 25.2: speed 10
  frame(5);
  const double y = s->massPictures()[0]->y();
  EXPECT_NE(y, 460);
  engine().setPlay(false);
  frame(20);
  EXPECT_EQ(s->massPictures()[0]->y(), y);
  engine().setPlay(true);
  // The coils follow their ends and keep their counts (33 above, 48 below).
  EXPECT_EQ(s->springs()[0]->count(), 33);
  EXPECT_EQ(s->springs()[1]->count(), 48);
  EXPECT_GT(s->springs()[0]->batch()->numQuads(), 0);

  auto record = s->getData();
  auto back = SpringSystem::create();
  back->setData(record);
  EXPECT_EQ(back->getData(), record);
  EXPECT_EQ(back->model().quanNum(), 10);
  EXPECT_TRUE(back->model().isOpen);
  // Whatever number a record holds, the restored knob must lie within 0 to 100. NaN fails both
  // comparisons below, so it cannot slip through unnoticed.
  for (auto bad : {platform::core::Value(std::nan("")), platform::core::Value(1e300), platform::core::Value(-5)}) {
    auto r = record;
    r["knob"] = bad;
    auto b = SpringSystem::create();
    b->setData(r);
    EXPECT_GE(b->model().knobValue(), 0);
    EXPECT_LE(b->model().knobValue(), 100);
  }
}

}  // namespace
