// The mercury tube: the column's vertical height in the trough against the
// 76 cm the air holds up, at every tilt; the touch angle and the dip box; the
// whole demonstration under the finger (swing, carry, dip, tilt, lift out);
// the saved state and the bench placement.

#include <gtest/gtest.h>

#include "mech/util/ReadingText.h"
#include "platform/display/TextField.h"

#include <cmath>
#include <numbers>

#include "mech/tools/ToolFixture.h"
#include "mech/apparatus/torricelli/Torricelli.h"
#include "mech/apparatus/torricelli/TubeColumn.h"

using namespace mechtest;
using mech::Torricelli;
using mech::TubeColumn;
using platform::display::Point;

namespace {

constexpr double kPi = std::numbers::pi, kDeg = kPi / 180;

TEST(TubeColumnTest, TheColumnStands76CmHighAtEveryTiltInTheTrough) {
  for (double deg : {-30.0, -17.0, 0.0, 5.0, 22.5, 30.0}) {
    const double a = deg * kDeg;
    SCOPED_TRACE(deg);
    // Closed form: the air holds up 76 cm of mercury measured upright; the
    // column along a tube tilted by a is 76 / cos a.
    EXPECT_NEAR(TubeColumn::verticalCm(a), 76, 1e-9);
    EXPECT_NEAR(TubeColumn::lengthCm(a), 76 / std::cos(a), 1e-9);
    const auto pose = TubeColumn::inTrough(a);
    EXPECT_EQ(pose.maskHeight, TubeColumn::kMask) << "the clip is level and keeps its height";
    EXPECT_NEAR(pose.meniscusTurn, -a, 1e-15) << "the surface stays level";
    EXPECT_NEAR(pose.meniscusScaleX * std::cos(a), 1, 1e-12);
    // Lifted out, the column keeps its length along the tube.
    EXPECT_NEAR(TubeColumn::liftedOut(a).maskHeight, TubeColumn::kMask * std::cos(a), 1e-9);
  }
}

TEST(TubeColumnTest, TouchAnglesAndTheDipBox) {
  struct Angle {
    Point p;
    double want;
  };
  // About a pivot 218 above the origin: below it along +y is no tilt, to the
  // left a clockwise one, to the right an anticlockwise one (not 3π/2).
  for (const auto& c : std::vector<Angle>{{{0, 100}, 0}, {{-318, -218}, kPi / 2}, {{318, -218}, -kPi / 2},
                                          {{0, -400}, kPi}}) {
    EXPECT_NEAR(TubeColumn::touchAngle(c.p, 218), c.want, 1e-12) << c.p.x << "," << c.p.y;
  }
  EXPECT_EQ(TubeColumn::clampTilt(TubeColumn::touchAngle({318, -218}, 218)), -TubeColumn::kMaxTilt);
  EXPECT_EQ(TubeColumn::clampTilt(TubeColumn::touchAngle({-318, -218}, 218)), TubeColumn::kMaxTilt);

  struct Dip {
    Point at;
    double turn;
    bool dips;
  };
  for (const auto& c : std::vector<Dip>{{{300, 100}, kPi, true},
                                        {{300, 100}, -0.95 * kPi, true},
                                        {{300, 100}, 0.85 * kPi, false},
                                        {{300, 100}, 0, false},  // upright: no dip
                                        {{80, 100}, kPi, false},
                                        {{539, 159}, kPi, true},
                                        {{300, 160}, kPi, false},
                                        {{300, 40}, kPi, false}})
    EXPECT_EQ(TubeColumn::dips(c.at, c.turn), c.dips) << c.at.x << "," << c.at.y << " " << c.turn;
}

class TorricelliTest : public ToolFixture {
 protected:
  void SetUp() override {
    ToolFixture::SetUp();
    t = Torricelli::create();
    BenchDouble::put(t, 100, 300);
  }
  Point global(Point local) { return t->localToGlobal(local); }
  Point inAssembly(Point p) { return t->assembly()->localToGlobal(p); }
  // A drag whose points are in the apparatus's units.
  void dragLocal(const std::vector<Point>& pts) {
    std::vector<std::pair<double, double>> g;
    for (auto p : pts) {
      auto q = global(p);
      g.push_back({q.x, q.y});
    }
    drag(g);
  }
  // Swings the full tube upside down by its lower half.
  void swing() {
    const Point a = t->globalToLocal(inAssembly({0, 150}));
    const Point b = t->globalToLocal(inAssembly({0, -150}));
    dragLocal({a, {a.x + 150, a.y - 150}, b});
  }
  // Carries the tube by the finger so that its centre ends at `to`.
  void carry(Point to) {
    const Point h = t->globalToLocal(t->hand()->localToGlobal({0, 0}));
    const Point from{t->assembly()->x(), t->assembly()->y()};
    dragLocal({h, {h.x + (to.x - from.x) / 2, h.y + (to.y - from.y) / 2}, {h.x + to.x - from.x, h.y + to.y - from.y}});
  }
  // A point on the tube, `along` from its open end, in the apparatus's units.
  Point onTube(double along = 300) { return t->globalToLocal(t->tubeBody()->localToGlobal({0, along})); }
  void dipIt() {
    swing();
    carry({300, 100});
  }
  std::shared_ptr<Torricelli> t;
};

TEST_F(TorricelliTest, SwungCarriedAndDippedTheColumnDropsTo76Cm) {
  EXPECT_TRUE(t->hintsShown());
  // Carried upright into the box: it stays where it was let go.
  carry({300, 100});
  EXPECT_FALSE(t->hintsShown());
  EXPECT_EQ(t->state(), Torricelli::State::Full);
  EXPECT_NEAR(t->assembly()->x(), 300, 1e-9);
  EXPECT_FALSE(t->cannotSystemDrag());
  carry(Torricelli::kStart);

  swing();
  EXPECT_NEAR(std::abs(t->tubeGroup()->rotation()), kPi, 1e-9);
  EXPECT_EQ(t->state(), Torricelli::State::Full);
  carry({300, 100});
  EXPECT_EQ(t->state(), Torricelli::State::InTrough);
  EXPECT_EQ(t->assembly()->x(), Torricelli::kDipped.x);
  EXPECT_EQ(t->assembly()->y(), Torricelli::kDipped.y);
  EXPECT_EQ(t->getChildIndex(t->assembly().get()), 1) << "under the cover";
  EXPECT_FALSE(t->hand()->visible());
  EXPECT_TRUE(t->marker()->visible());
  // Its column label reads at the size of every other reading, on the stage.
  int labels = 0;
  for (int i = 0; i < t->marker()->numChildren(); ++i)
    if (auto* label = dynamic_cast<platform::display::TextField*>(t->marker()->getChildAt(i).get())) {
      ++labels;
      const double onStage = label->getBounds(nullptr).height / label->height();
      EXPECT_GE(label->fontSize() * onStage, mech::ReadingText::kFontSize - 1e-9);
    }
  EXPECT_EQ(labels, 1);
  EXPECT_FALSE(t->fullColumn()->visible());
  EXPECT_TRUE(t->openColumn()->visible());
  EXPECT_TRUE(t->meniscus()->visible());
  EXPECT_NEAR(t->meniscus()->y(), TubeColumn::kShare * TubeColumn::kFull - 5, 1e-9);
}

TEST_F(TorricelliTest, TiltingInTheTroughStopsAt30DegreesAndPullingLiftsItOut) {
  dipIt();
  ASSERT_EQ(t->state(), Torricelli::State::InTrough);
  // The finger is hidden: where it was, a drag cannot carry the tube away.
  const Point finger = t->globalToLocal(t->hand()->localToGlobal({0, 0}));
  dragLocal({finger, {finger.x + 20, finger.y - 10}, {finger.x + 40, finger.y - 20}});
  EXPECT_EQ(t->assembly()->x(), Torricelli::kDipped.x);
  EXPECT_EQ(t->assembly()->y(), Torricelli::kDipped.y);
  EXPECT_EQ(t->state(), Torricelli::State::InTrough);
  // The tube's centre on the bench; its open end below, closed end above.
  const Point centre{Torricelli::kDipped.x, Torricelli::kDipped.y};
  // Small tilts, then ones past 30° (the finger low beside the tube).
  for (Point d : std::vector<Point>{{60, -150}, {-60, -150}, {200, 100}, {-200, 100}}) {
    const double dx = d.x;
    dragLocal({onTube(), {centre.x + d.x, centre.y + d.y}});
    const double tilt = t->tilt();
    EXPECT_LE(std::abs(tilt), TubeColumn::kMaxTilt + 1e-12) << dx;
    EXPECT_GT(std::abs(tilt), 5 * kDeg) << dx;
    EXPECT_EQ(tilt > 0, dx > 0) << "the closed end follows the finger";
    // The marker's line stays level; the meniscus too, on the bench.
    EXPECT_EQ(t->marker()->rotation(), 0);
    EXPECT_NEAR(t->meniscus()->rotation() + t->tubeBody()->rotation(), 0, 1e-12);
    EXPECT_EQ(t->state(), Torricelli::State::InTrough);
  }
  // Pulled more than hs / 2 + 50 from the centre: out at once, and the
  // rest of that touch moves nothing.
  const Point far{centre.x, centre.y - TubeColumn::kLiftOut - 20};
  dragLocal({onTube(), far, {far.x + 200, far.y}, {far.x + 300, far.y + 40}});
  EXPECT_EQ(t->state(), Torricelli::State::LiftedOut);
  EXPECT_NEAR(t->assembly()->x(), far.x, 1e-9);
  EXPECT_NEAR(t->assembly()->y(), far.y, 1e-9);
  EXPECT_EQ(t->tilt(), 0);
  EXPECT_TRUE(t->hand()->visible());
  EXPECT_FALSE(t->marker()->visible());
  EXPECT_EQ(t->getChildIndex(t->assembly().get()), t->numChildren() - 1);
  // Lifted out, it only tilts by ±30° and keeps its column along the tube.
  dragLocal({onTube(), {far.x + 500, far.y - 100}});
  EXPECT_NEAR(std::abs(t->tilt()), TubeColumn::kMaxTilt, 1e-12);
  EXPECT_NEAR(t->maskHolder()->clipRect()->height, TubeColumn::kMask * std::cos(TubeColumn::kMaxTilt), 1e-9);
  EXPECT_DOUBLE_EQ(t->hand()->rotation(), t->tilt());
}

TEST_F(TorricelliTest, TheRecordKeepsTheTubesStateAndRefusesHostileValues) {
  auto roundTrip = [&] {
    auto record = t->getData();
    auto back = Torricelli::create();
    back->setData(record);
    EXPECT_EQ(back->getData(), record);
    return back;
  };
  EXPECT_EQ(roundTrip()->state(), Torricelli::State::Full);
  EXPECT_TRUE(roundTrip()->hintsShown());
  dipIt();
  auto dipped = roundTrip();
  EXPECT_EQ(dipped->state(), Torricelli::State::InTrough);
  EXPECT_TRUE(dipped->marker()->visible());
  const Point far{Torricelli::kDipped.x, Torricelli::kDipped.y - 400};
  dragLocal({onTube(), far});
  ASSERT_EQ(t->state(), Torricelli::State::LiftedOut);
  auto lifted = roundTrip();
  EXPECT_EQ(lifted->assembly()->x(), t->assembly()->x());
  EXPECT_FALSE(lifted->marker()->visible());

  // Unknown states and non-finite places fall back; far places are clamped.
  struct Case {
    platform::core::Value state, x;
    Torricelli::State want;
    double wantX;
  };
  for (const auto& c : std::vector<Case>{{7, 10, Torricelli::State::Full, Torricelli::kStart.x},
                                         {"x", 10, Torricelli::State::Full, Torricelli::kStart.x},
                                         {2, std::nan(""), Torricelli::State::LiftedOut, Torricelli::kStart.x},
                                         {0, 1e300, Torricelli::State::Full, 4096}}) {
    auto record = Torricelli::create()->getData();
    record["tubeState"] = c.state;
    record["tubeX"] = c.x;
    auto back = Torricelli::create();
    back->setData(record);
    EXPECT_EQ(back->state(), c.want);
    EXPECT_EQ(back->assembly()->x(), c.wantX);
  }
}

TEST_F(TorricelliTest, ItKeepsItsShellOnTheBench) {
  auto shell = t->parent();
  shell->setX(-500);
  shell->setY(5000);
  t->addEqChild(Torricelli::create());
  EXPECT_EQ(shell->x(), -500) << "another apparatus moves nothing";
  t->addEqChild(t);
  EXPECT_EQ(shell->x(), 100);
  EXPECT_EQ(shell->y(), physics::AppStr::H() - 500);
  shell->setY(-50);
  t->addEqChild(t);
  EXPECT_EQ(shell->y(), 200);
}

}  // namespace
