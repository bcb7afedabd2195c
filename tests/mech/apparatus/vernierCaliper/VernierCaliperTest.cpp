// The caliper on the bench: a box clamped by the jaw, pushed there with the
// drag tool as a user does, reads its width at 3 px a millimetre to each
// least count; a locked jaw stays; the depth rod is pushed back; the
// opening, lock and precision survive the record; the parts go with it.

#include <gtest/gtest.h>

#include <cmath>

#include "mech/support/ApparatusFixture.h"
#include "mech/body/Box.h"
#include "mech/apparatus/vernierCaliper/VernierBottom.h"
#include "mech/apparatus/vernierCaliper/VernierCaliper.h"
#include "mech/apparatus/vernierCaliper/VernierFangDa.h"
#include "mech/apparatus/vernierCaliper/VernierTop.h"
#include "platform/phys/LineJoint.h"
#include "platform/phys/WeldJoint.h"
#include "platform/phys/World.h"

namespace {

using mech::VernierCaliper;
using mech::VernierReading;
using platform::core::Value;
using platform::display::TouchPhase;
using platform::phys::BodyType;

// Frame origin; the fixed jaw's face is then x 356, the lower jaws end near y 704.
constexpr double kFX = 300, kFY = 400, kFace = kFX + 56;

class VernierCaliperTest : public mechtest::ApparatusFixture {
 protected:
  void SetUp() override {
    ApparatusFixture::SetUp();
    tool("drag");
  }
  std::shared_ptr<VernierCaliper> caliper() {
    auto c = VernierCaliper::create();
    mechtest::BenchDouble::put(c, kFX, kFY);
    return c;
  }
  // A finger that moves in steps with the world running between them.
  void slowDrag(double x0, double y0, double dx, double dy, int steps) {
    touch(1, TouchPhase::Began, x0, y0);
    frame();
    for (int i = 1; i <= steps; ++i) {
      touch(1, TouchPhase::Moved, x0 + dx * i / steps, y0 + dy * i / steps);
      frame(2);
    }
    touch(1, TouchPhase::Ended, x0 + dx, y0 + dy);
    frame(5);
  }
  // Where a finger grabs the jaw's slider.
  double gripX(const VernierCaliper& c) const { return c.top()->body()->position().x + 150; }
  static constexpr double kGripY = kFY + 41 + 60;
  // A box standing between the jaws on a fixed slab below them.
  std::shared_ptr<mech::MechanicsBase> clampedBox(double w) {
    auto slab = benchBox(600, 716, 600, 20);
    slab->body()->setType(BodyType::Kinematic);
    return benchBox(kFace + 15 + w / 2, 656, w, 100);
  }
  static double openingPx(const VernierCaliper& c) {
    return c.body()->worldPointToLocal(c.top()->body()->position()).x - VernierCaliper::kTopX;
  }
  std::string labelText(const VernierCaliper& c) const { return c.top()->readingLabel()->text(); }
  // Made from a record as the bench restores a scene: in its shell, then setData.
  std::shared_ptr<VernierCaliper> restored(const Value& record) {
    auto c = VernierCaliper::create();
    auto shell = physics::EquipmentShell::create();
    shell->setComponent(c);
    shell->addChild(c);
    physics::PhysicsBridge::getEquipmentShellConatiner()->addChild(shell);
    c->setDataBeforeAddToStage(record);
    c->setData(record);
    return c;
  }
};

// A box W px wide, pushed against the fixed jaw by the closing jaw, at each precision.
class VernierClampTest : public VernierCaliperTest,
                         public ::testing::WithParamInterface<std::tuple<double, int>> {};

TEST_P(VernierClampTest, AClampedBoxReadsItsWidthToTheLeastCount) {
  const auto [w, precision] = GetParam();
  auto c = caliper();
  c->changePrecision(precision);
  slowDrag(gripX(*c), kGripY, 250, 0, 25);  // open wide
  auto box = clampedBox(w);
  frame(20);
  slowDrag(gripX(*c), kGripY, -400, 0, 40);  // close further than the box lets it
  frame(10);
  c->toggleLock();
  ASSERT_TRUE(c->islock);
  // The closed form: W / 3 mm, cut down to the least count.
  EXPECT_EQ(labelText(*c), VernierReading::read(w, precision).label());
  EXPECT_NEAR(c->opening(), w, 0.01);
  // The jaw stands at the box's face, the box against the fixed jaw.
  EXPECT_NEAR(c->top()->body()->position().x, box->body()->position().x + w / 2, 4);
  EXPECT_NEAR(box->body()->position().x - w / 2, kFace, 1);
  EXPECT_TRUE(c->top()->magnifier()->visible());
}

INSTANTIATE_TEST_SUITE_P(Widths, VernierClampTest,
                         ::testing::Combine(::testing::Values(90, 37, 61.5, 150.6), ::testing::Values(0, 1, 2)));

TEST_F(VernierCaliperTest, ClosedAndLockedReadsZeroAndTheHintGoes) {
  auto c = caliper();
  frame(3);
  EXPECT_TRUE(c->top()->hintShown());
  EXPECT_EQ(labelText(*c), "");
  const std::pair<int, const char*> cases[] = {{0, "0.0mm"}, {1, "0.00mm"}, {2, "0.00mm"}};
  c->toggleLock();
  for (auto [p, text] : cases) {
    c->changePrecision(p);  // locked: the label is taken again
    EXPECT_EQ(labelText(*c), text);
    EXPECT_EQ(c->top()->magnifier()->drawing().vernier.size(), std::size_t(mech::VernierReading::divisions(p) + 1));
  }
  EXPECT_FALSE(c->top()->hintShown());
  c->toggleLock();
  EXPECT_EQ(labelText(*c), "");
  EXPECT_FALSE(c->top()->magnifier()->visible());
  EXPECT_FALSE(c->top()->hintShown()) << "the hint never returns";
  c->changePrecision(1);  // open: only the vernier changes
  EXPECT_EQ(c->top()->shownVernier(), 1);
  EXPECT_EQ(labelText(*c), "");
}

TEST_F(VernierCaliperTest, ALockedJawStaysAndTheFrameCarriesItAll) {
  auto c = caliper();
  slowDrag(gripX(*c), kGripY, 120, 0, 12);
  const double open = openingPx(*c);
  EXPECT_GT(open, 90) << "the jaw followed the finger";
  c->toggleLock();
  slowDrag(gripX(*c), kGripY, 150, 0, 15);
  EXPECT_NEAR(openingPx(*c), open, 0.05) << "a locked jaw does not follow the finger";
  const double x0 = c->body()->position().x;
  slowDrag(kFX + 600, kFY + 120, 100, 0, 10);  // the beam
  EXPECT_NEAR(c->body()->position().x - x0, 100, 5);
  EXPECT_NEAR(openingPx(*c), open, 0.05);
  EXPECT_TRUE(c->body()->isKinematic());
  EXPECT_EQ(labelText(*c), VernierReading::read(open, 0).label());
}

TEST_F(VernierCaliperTest, TheJawStaysWithinItsTravel) {
  auto c = caliper();
  slowDrag(gripX(*c), kGripY, 900, 0, 30);
  EXPECT_NEAR(openingPx(*c), VernierCaliper::kTravel, 1);
  c->toggleLock();
  EXPECT_EQ(labelText(*c), "176.7mm");
  slowDrag(gripX(*c) , kGripY, -900, 0, 30);
  EXPECT_NEAR(openingPx(*c), VernierCaliper::kTravel, 1);
  c->toggleLock();
  slowDrag(gripX(*c), kGripY, -900, 0, 30);
  EXPECT_NEAR(openingPx(*c), 0, 1);
  for (auto& b : c->allBody()) {
    EXPECT_TRUE(std::isfinite(b->position().x) && std::isfinite(b->position().y));
    EXPECT_LT(b->velocity().length(), 1e5);
  }
}

TEST_F(VernierCaliperTest, TheDepthRodIsPushedBackWhileTheFrameIsDragged) {
  auto c = caliper();
  slowDrag(gripX(*c), kGripY, 200, 0, 20);
  const double rodEnd = c->tipBox()->body()->position().x + 20;
  // A fixed wall a little beyond the rod's end, at the rod's height.
  auto wall = benchBox(rodEnd + 40, c->tipBox()->body()->position().y, 20, 200);
  wall->body()->setType(BodyType::Kinematic);
  frame(3);
  const double open = openingPx(*c);
  slowDrag(kFX + 700, kFY + 120, 120, 0, 24);
  // The frame moved on, the rod's end stayed at the wall: the jaw slid back.
  EXPECT_NEAR(c->tipBox()->body()->position().x + 20, rodEnd + 30, 3);
  EXPECT_LT(openingPx(*c), open - 60);
  EXPECT_FALSE(c->handDragging());
  EXPECT_TRUE(c->lockWeld()->active) << "the drag's end holds the jaw again";
}

TEST_F(VernierCaliperTest, TheRecordKeepsOpeningLockAndPrecision) {
  auto c = caliper();
  slowDrag(gripX(*c), kGripY, 100.5, 0, 10);
  c->changePrecision(2);
  c->toggleLock();
  frame(2);
  const Value saved = c->getData();
  EXPECT_NEAR(saved["opening"].toNumber(), openingPx(*c), 1e-3);
  const std::string shown = labelText(*c);

  auto r = restored(saved);
  frame(2);
  EXPECT_TRUE(r->islock);
  EXPECT_EQ(r->precision, 2);
  EXPECT_EQ(r->top()->shownVernier(), 2);
  EXPECT_EQ(labelText(*r), shown);
  EXPECT_FALSE(r->top()->hintShown());
  Value again = r->getData();
  for (const char* key : {"opening", "islock", "precision", "x", "y"})
    EXPECT_EQ(again[key].toString(), saved[key].toString()) << key;

  // A kept reading that does not fit the vernier or the opening is taken again.
  for (const Value& odd : {Value(12345.5), Value(3.0), Value(1e9), Value("many")}) {
    SCOPED_TRACE(odd.toString());
    Value rec = saved;
    rec["reading"] = odd;
    EXPECT_EQ(labelText(*restored(rec)), VernierReading::read(saved["opening"].toNumber(), 2).label());
  }

  // Without the keys: closed, open, 10 divisions.
  Value old = saved;
  for (const char* key : {"opening", "islock", "precision"}) old.erase(key);
  auto o = restored(old);
  EXPECT_FALSE(o->islock);
  EXPECT_EQ(o->precision, 0);
  EXPECT_NEAR(openingPx(*o), 0, 1e-6);
}

TEST_F(VernierCaliperTest, HostileRecordValuesAreClamped) {
  const Value base = caliper()->getData();
  struct Case {
    Value opening, precision, islock;
    double openAfter;
    int precisionAfter;
    bool lockAfter;
  };
  const Case cases[] = {
      {Value(1e9), Value(1), Value(true), VernierCaliper::kTravel, 1, true},
      {Value(-40), Value(7), Value("yes"), 0, 0, false},
      {Value(NAN), Value(1.5), Value(1), 0, 0, false},
      {Value("far"), Value("two"), Value(false), 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.opening.toString());
    Value rec = base;
    rec["opening"] = c.opening;
    rec["precision"] = c.precision;
    rec["islock"] = c.islock;
    auto r = restored(rec);
    frame(2);
    EXPECT_NEAR(openingPx(*r), c.openAfter, 1e-6);
    EXPECT_EQ(r->precision, c.precisionAfter);
    EXPECT_EQ(r->islock, c.lockAfter);
  }
}

TEST_F(VernierCaliperTest, RemovingTheShellTakesEveryPartAndJointOut) {
  const std::size_t bodies = world().bodies().size(), joints = world().constraints().size();
  auto c = caliper();
  frame(2);
  EXPECT_EQ(world().bodies().size(), bodies + 4);
  EXPECT_EQ(world().constraints().size(), joints + 4);  // slide, two welds, the lock weld
  c->parent()->removeFromParent();
  EXPECT_EQ(world().bodies().size(), bodies);
  EXPECT_EQ(world().constraints().size(), joints);
}

}  // namespace
