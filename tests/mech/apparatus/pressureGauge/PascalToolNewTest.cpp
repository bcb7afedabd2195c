// The liquid-pressure gauge: its columns part by depth × density over the
// manometer water's (the hydrostatic ρ g h balanced by the column
// difference), zero at the surface; the rod stops at both ends of its
// travel, the knob turns the head one frame per 10 px of drag and never
// leaves its frames, the lock holds the depth but not the density; a real
// touch on the rod lowers the probe and moves nothing else; the record keeps
// density, depth, head and lock and clamps hostile values; the popup writes
// the density at once and opening it changes nothing.

#include <gtest/gtest.h>

#include <limits>

#include "mech/popup/PopupFixture.h"
#include "mech/support/ApparatusAtlas.h"
#include "mech/support/HangingFixture.h"
#include "mech/apparatus/pressureGauge/PascalReading.h"
#include "mech/apparatus/pressureGauge/PascalToolNew.h"
#include "mech/apparatus/pressureGauge/PascalToolNewPopup.h"
#include "platform/phys/Body.h"
#include "platform/phys/Shape.h"

namespace {

using mech::PascalReading;
using mech::PascalToolNew;
using platform::core::Value;
using platform::display::TouchPhase;

constexpr double kX = 1024, kY = 700;
// The base picture's size: the gauge's origin is its centre.
constexpr double kBaseW = 560, kBaseH = 740;

// Lowers the probe by a drag on the rod, in gauge coordinates.
void lower(PascalToolNew& g, double by) {
  g.holdRod(0);
  g.moveTo(by);
  g.release();
}

class PascalToolNewTest : public mechtest::HangingFixture {
 protected:
  void SetUp() override {
    HangingFixture::SetUp();
    ASSERT_TRUE(mechtest::loadApparatusAtlas(PascalToolNew::kAtlas));
  }
  std::shared_ptr<PascalToolNew> gauge() {
    auto g = put<PascalToolNew>(kX, kY);
    step(1);
    return g;
  }
  std::shared_ptr<PascalToolNew> rebuilt(const Value& record) {
    physics::PhysicsBridge::getEquipmentShellConatiner()->removeChildren();
    auto g = PascalToolNew::create();
    auto shell = physics::EquipmentShell::create();
    shell->setComponent(g);
    shell->addChild(g);
    physics::PhysicsBridge::getEquipmentShellConatiner()->addChild(shell);
    g->setDataBeforeAddToStage(record);
    g->setData(record);
    return g;
  }
};

TEST(PascalReadingTest, ColumnsPartByDepthTimesDensityOverWater) {
  // The hydrostatic balance ρ_liquid g d = ρ_water g Δh gives Δh = d ρ / ρ_water.
  for (double density : {0.8, 1.0, 1.1, 1.4})
    for (double depth : {0.0, 1.0, 50.0, 157.0, 314.0}) {
      SCOPED_TRACE(::testing::Message() << "density " << density << " depth " << depth);
      const double open = PascalReading::openTopY(depth, density), hose = PascalReading::hoseTopY(depth, density);
      EXPECT_NEAR(hose - open, depth * density, 1e-9);
      EXPECT_NEAR((open + hose) / 2, PascalReading::kRestY, 1e-9) << "each limb moves by half";
    }
  EXPECT_NEAR(PascalReading::openTopY(314, 1.4), 370 - 219.8, 1e-9);
  EXPECT_NEAR(PascalReading::hoseTopY(314, 1.4), 370 + 219.8, 1e-9);
}

TEST(PascalReadingTest, RodTravelKnobStepsAndDensityAreKeptInRange) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(PascalReading::clampOffset(-500, 0), -280);
  EXPECT_EQ(PascalReading::clampOffset(100, 0), 34);
  EXPECT_EQ(PascalReading::clampOffset(nan, -12), -12);
  struct Case {
    int frame;
    double dy;
    int want;
  } cases[] = {{8, 9, 8}, {8, -9.9, 8}, {8, 10, 9}, {8, -10, 7}, {8, 60, 9}, {16, 10, 16}, {0, -10, 0}};
  for (const auto& c : cases) EXPECT_EQ(PascalReading::turned(c.frame, c.dy), c.want) << c.frame << " " << c.dy;
  EXPECT_EQ(PascalReading::clampDensity(3), 1.4);
  EXPECT_EQ(PascalReading::clampDensity(0), 0.8);
  EXPECT_EQ(PascalReading::clampDensity(nan), 1);
}

TEST_F(PascalToolNewTest, TheColumnsFollowTheProbeLinearlyAndStandStillAtTheSurface) {
  auto g = gauge();
  EXPECT_EQ(g->depth(), 0);
  EXPECT_EQ(g->frame(), 8);
  g->setFluidDensity(1.4);
  EXPECT_EQ(g->openTopY(), 370) << "the density alone parts nothing at the surface";
  EXPECT_EQ(g->hoseTopY(), 370);
  // Lowered step by step, the difference over depth stays the density (linear within 1 %).
  for (double d = 20; d <= 300; d += 40) {
    g->holdRod(0);
    g->moveTo(d - g->depth());
    EXPECT_NEAR(g->depth(), d, 1e-9);
    EXPECT_NEAR((g->hoseTopY() - g->openTopY()) / d, 1.4, 0.014);
  }
  lower(*g, 1000);
  EXPECT_EQ(g->depth(), PascalReading::kMaxDepth) << "the rod stops at its lowest point";
  lower(*g, -2000);
  EXPECT_EQ(g->depth(), 0) << "and at the top";
}

TEST_F(PascalToolNewTest, TheHeadTurnsTheHoseButNotTheColumnsAndTheLockHoldsTheDepth) {
  auto g = gauge();
  lower(*g, 150);
  const double open = g->openTopY(), endY = g->hoseEndY();
  g->holdKnob(0);
  g->moveTo(9);
  EXPECT_EQ(g->frame(), 8) << "9 px do not turn it";
  g->moveTo(19);
  EXPECT_EQ(g->frame(), 9);
  EXPECT_NE(g->hoseEndY(), endY) << "the hose follows the head";
  EXPECT_EQ(g->openTopY(), open);
  for (int i = 0; i < 30; ++i) g->moveTo(19 + 10 * (i + 1));
  EXPECT_EQ(g->frame(), 16);
  g->release();
  EXPECT_EQ(g->openTopY(), open);

  g->toggleLock();
  EXPECT_TRUE(g->locked());
  lower(*g, 100);
  EXPECT_EQ(g->depth(), 150) << "a locked rod stays";
  g->setFluidDensity(0.8);
  EXPECT_NEAR(g->hoseTopY() - g->openTopY(), 150 * 0.8, 1e-9) << "the density still acts";
  g->toggleLock();
  lower(*g, 10);
  EXPECT_EQ(g->depth(), 160);
}

TEST_F(PascalToolNewTest, ATouchOnTheRodLowersTheProbeAndMovesNothingElse) {
  auto g = gauge();
  const auto at = g->body()->position();
  // The rod's top part, above the base picture, in stage coordinates.
  const double x = kX - kBaseW / 2 + 418, y = kY - kBaseH / 2 + 20;
  touch(1, TouchPhase::Began, x, y);
  for (int i = 1; i <= 10; ++i) touch(1, TouchPhase::Moved, x + i, y + 12 * i);
  touch(1, TouchPhase::Ended, x + 10, y + 120);
  step(2);
  EXPECT_NEAR(g->depth(), 120, 1e-6);
  EXPECT_NEAR(g->body()->position().x, at.x, 1e-9) << "the gauge itself stays";
  EXPECT_NEAR(g->body()->position().y, at.y, 1e-9);
  EXPECT_TRUE(g->body()->isKinematic());
  for (auto& s : g->body()->shapes()) EXPECT_TRUE(s->sensorEnabled());
}

// The rod's and knob's touches stop at the gauge, so the bench never sees
// them end: the gauge itself asks for the undo step.
TEST_F(PascalToolNewTest, ADragThatChangesTheGaugeOrALockToggleRecordsOneUndoStep) {
  struct Steps : platform::mvc::Mediator {
    Steps() : Mediator("pascalSteps") {}
    std::vector<std::string> listNotificationInterests() const override {
      return {physics::AppStr::EQUIPMENT_PROPERTY_CHANGE};
    }
    void handleNotification(const platform::mvc::Notification&) override { ++count; }
    int count = 0;
  };
  auto steps = std::make_shared<Steps>();
  physics::PhysicsFacade::getInstance().registerMediator(steps);
  auto g = gauge();
  lower(*g, 0);
  EXPECT_EQ(steps->count, 0) << "a hold that moved nothing";
  lower(*g, 80);
  EXPECT_EQ(steps->count, 1) << "the probe lowered";
  g->holdKnob(0);
  g->moveTo(60);
  g->release();
  EXPECT_EQ(steps->count, 2) << "the head turned";
  g->toggleLock();
  EXPECT_EQ(steps->count, 3) << "locked";
  lower(*g, 50);
  EXPECT_EQ(steps->count, 3) << "a locked rod does not move";
  physics::PhysicsFacade::getInstance().removeMediator("pascalSteps");
}

TEST_F(PascalToolNewTest, TheRecordKeepsTheSettingsAndClampsHostileValues) {
  auto g = gauge();
  lower(*g, 200);
  g->setFluidDensity(1.2);
  g->holdKnob(0);
  g->moveTo(-30);
  g->release();
  g->toggleLock();
  const Value saved = g->getData();
  auto back = rebuilt(saved);
  EXPECT_EQ(back->getData(), saved);
  EXPECT_EQ(back->depth(), 200);
  EXPECT_EQ(back->fluidDensity(), 1.2);
  EXPECT_EQ(back->frame(), 7);
  EXPECT_TRUE(back->locked());
  EXPECT_NEAR(back->hoseTopY() - back->openTopY(), 240, 1e-9);

  Value old = saved;  // a file from before these keys
  for (auto* k : {"fluidDensity", "depth", "frame", "locked"}) old.erase(k);
  auto plain = rebuilt(old);
  EXPECT_EQ(plain->fluidDensity(), 1);
  EXPECT_EQ(plain->depth(), 0);
  EXPECT_EQ(plain->frame(), 8);
  EXPECT_FALSE(plain->locked());

  Value bad = saved;
  bad["fluidDensity"] = 1e9;
  bad["depth"] = -4e7;
  bad["frame"] = 1e12;
  bad["locked"] = "yes";
  auto hostile = rebuilt(bad);
  EXPECT_EQ(hostile->fluidDensity(), 1.4);
  EXPECT_EQ(hostile->depth(), 0);
  EXPECT_EQ(hostile->frame(), 16);
  EXPECT_FALSE(hostile->locked());
  bad["depth"] = "deep";
  bad["fluidDensity"] = Value();
  EXPECT_EQ(rebuilt(bad)->depth(), 0);
}

class PascalToolNewPopupTest : public popup_test::PopupFixture {};

TEST_F(PascalToolNewPopupTest, TheSliderWritesTheDensityAtOnceAndResetGivesWater) {
  ASSERT_TRUE(mechtest::loadApparatusAtlas(PascalToolNew::kAtlas));
  auto popup = mech::PascalToolNewPopup::create();
  stage->addChild(popup);
  tick(0);
  auto g = PascalToolNew::create();
  auto shell = putNew(g, 1024, 700);
  lower(*g, 100);
  g->setFluidDensity(1.3);
  popup->setCurrentEquipmentShell(shell);
  EXPECT_EQ(g->fluidDensity(), 1.3) << "opening changes nothing";
  const auto& slider = popup->records()[0]["slider"];
  EXPECT_DOUBLE_EQ(slider["min"].toNumber(), 0.8);
  EXPECT_DOUBLE_EQ(slider["max"].toNumber(), 1.4);
  EXPECT_DOUBLE_EQ(slider["value"].toNumber(), 1.3);

  Value data = Value::object();
  data["label"] = popup->records()[0]["textLeft"];
  data["num"] = 0.9;
  auto* row = dynamic_cast<platform::display::DisplayObject*>(popup->rows()[0].get());
  ASSERT_TRUE(row && row->parent());
  row->parent()->dispatchEventWith(platform::display::Event::CHANGE, false, platform::core::Body(data));
  EXPECT_DOUBLE_EQ(g->fluidDensity(), 0.9);
  EXPECT_NEAR(g->hoseTopY() - g->openTopY(), 90, 1e-9);
  EXPECT_DOUBLE_EQ(g->getData()["fluidDensity"].toNumber(), 0.9) << "the record keeps it for undo";

  popup->resetButton()->dispatchEventWith(platform::display::Event::TRIGGERED);
  EXPECT_EQ(g->fluidDensity(), 1);
  EXPECT_DOUBLE_EQ(popup->records()[0]["slider"]["value"].toNumber(), 1);
}

}  // namespace
