// The micrometer on the bench: the thimble and ratchet move the spindle at
// 0.006 px a unit; a box clamped between anvil and spindle stops it and
// reads its width to 0.002 mm; the lock; the rollers' held-finger repeat;
// the record; the delete.

#include <gtest/gtest.h>

#include <cmath>

#include "mech/support/ApparatusFixture.h"
#include "mech/apparatus/micrometer/MicrometerScrew.h"
#include "mech/apparatus/micrometer/Roller.h"
#include "mech/apparatus/micrometer/ScalerV.h"
#include "mech/apparatus/micrometer/SpiralMicrometer.h"
#include "physics/view/equipment/EquipmentShell.h"
#include "platform/phys/WeldJoint.h"
#include "platform/phys/World.h"

namespace {

using mech::MicrometerScrew;
using mech::SpiralMicrometer;
using platform::core::Value;
using platform::phys::BodyType;

constexpr double kX = 1000, kY = 600;
// The anvil's face and the spindle's line in stage units.
constexpr double kAnvilFace = kX - 123 - 120, kLineY = kY - 87.5;

class SpiralMicrometerTest : public mechtest::ApparatusFixture {
 protected:
  std::shared_ptr<SpiralMicrometer> micrometer() {
    auto m = SpiralMicrometer::create();
    mechtest::BenchDouble::put(m, kX, kY);
    return m;
  }
  std::shared_ptr<SpiralMicrometer> restored(const Value& record) {
    auto m = SpiralMicrometer::create();
    auto shell = physics::EquipmentShell::create();
    shell->setComponent(m);
    shell->addChild(m);
    physics::PhysicsBridge::getEquipmentShellConatiner()->addChild(shell);
    m->setDataBeforeAddToStage(record);
    m->setData(record);
    return m;
  }
  // Thimble steps with the world running, as a finger turning it does.
  void turn(SpiralMicrometer& m, int steps, bool open) {
    for (int i = 0; i < steps; ++i) {
      m.thimbleRolling(open);
      frame();
    }
    m.rollEnd();
    frame(3);
  }
};

TEST_F(SpiralMicrometerTest, StepsMoveTheSpindleAtThreePxAMillimetre) {
  auto m = micrometer();
  EXPECT_EQ(m->readingText(), "0.000 mm");
  EXPECT_FALSE(m->magnifier()->visible());
  turn(*m, 1, true);
  EXPECT_EQ(m->screw().count, 12);
  EXPECT_NEAR(m->spindleOffset(), 0.072, 1e-3);
  EXPECT_NEAR(m->thimbleGroup()->x(), -33 + 0.072, 1e-9);
  m->ratchetRolling(true);
  m->rollEnd();
  frame(3);
  EXPECT_EQ(m->screw().count, 13);
  turn(*m, 237 / 12 + 1, true);  // past one turn
  EXPECT_EQ(m->screw().count, 13 + 12 * 20);
  EXPECT_NEAR(m->spindleOffset(), 253 * 0.006, 1e-3);
  m->toggleLock();
  EXPECT_TRUE(m->magnifier()->visible());
  EXPECT_EQ(m->readingText(), "0.506 mm");
  EXPECT_FALSE(m->hintShown());
}

// A drawn box on a fixed slab between anvil and spindle, closed on by the
// thimble and then the ratchet, reads W / 3 mm to 0.002 mm.
class MicrometerClampTest : public SpiralMicrometerTest, public ::testing::WithParamInterface<double> {};

TEST_P(MicrometerClampTest, AClampedBoxReadsItsWidth) {
  const double w = GetParam();
  auto m = micrometer();
  turn(*m, int((w + 6) / 0.072), true);
  // The slab's top lies just below the spindle and the anvil (22 px high).
  auto slab = benchBox(kAnvilFace + 30, kLineY + 22, 100, 20);
  slab->body()->setType(BodyType::Kinematic);
  // Centred on the spindle's line, so the push does not tip it.
  auto box = benchBox(kAnvilFace + 1 + w / 2, kLineY, w, 24);
  frame(10);
  turn(*m, int((w + 6) / 0.072), false);  // more than the way to the box
  const double knurl0 = m->thimbleRoller()->knurlY(), count0 = m->screw().count;
  turn(*m, 5, false);
  EXPECT_EQ(m->thimbleRoller()->knurlY(), knurl0) << "the thimble stops turning once the spindle is held";
  EXPECT_NEAR(m->screw().count, count0, 2);
  const double ratchet0 = m->ratchetRoller()->knurlY();
  for (int i = 0; i < 20; ++i) {
    m->ratchetRolling(false);
    frame();
  }
  m->rollEnd();
  frame(5);
  EXPECT_NE(m->ratchetRoller()->knurlY(), ratchet0) << "the ratchet turns idly";
  m->toggleLock();
  const double units = w * MicrometerScrew::kUnitsPerMm / 3;
  EXPECT_NEAR(m->shownUnits(), units, 1) << m->readingText();
  EXPECT_EQ(m->readingText(), MicrometerScrew::text(std::round(units)));
  EXPECT_NEAR(box->body()->position().x - w / 2, kAnvilFace, 0.5) << "pushed to the anvil";
  for (auto& b : m->allBody()) EXPECT_LT(b->velocity().length(), 1e5);
}

INSTANTIATE_TEST_SUITE_P(Widths, MicrometerClampTest, ::testing::Values(30.0, 12.3, 44.4));

TEST_F(SpiralMicrometerTest, LockedTheScrewStaysAndTheRatchetKnurlScrollsUp) {
  auto m = micrometer();
  turn(*m, 5, true);
  m->toggleLock();
  const double count = m->screw().count, thimble = m->thimbleRoller()->knurlY();
  const double ratchet = m->ratchetRoller()->knurlY();
  m->thimbleRolling(true);
  m->ratchetRolling(true);
  m->ratchetRolling(false);
  EXPECT_EQ(m->screw().count, count);
  EXPECT_EQ(m->thimbleRoller()->knurlY(), thimble);
  EXPECT_NE(m->ratchetRoller()->knurlY(), ratchet);
  m->toggleLock();
  EXPECT_FALSE(m->magnifier()->visible());
}

TEST_F(SpiralMicrometerTest, AFingerHeldBelowTheThimbleTurnsItFortyStepsASecond) {
  auto m = micrometer();
  auto& r = *m->thimbleRoller();
  r.began(500);
  r.moved(501, r.coverHeight() + 10);  // one step open, the finger now below the roller
  EXPECT_EQ(m->screw().count, 12);
  wait(499);
  EXPECT_EQ(m->screw().count, 12);
  wait(1);  // the start, then a repeat every 25 ms
  for (int i = 0; i < 40; ++i) wait(25);
  EXPECT_EQ(m->screw().count, 12 + 12 * 40);
  r.moved(500, r.coverHeight() / 2);  // a move stops the repeat and turns one step back
  const double after = m->screw().count;
  for (int i = 0; i < 40; ++i) wait(25);
  EXPECT_EQ(m->screw().count, after);
  r.ended();
  EXPECT_TRUE(m->spindleWeld()->stiff);
}

TEST_F(SpiralMicrometerTest, TheRecordKeepsCountAndLockAndClampsHostileCounts) {
  auto m = micrometer();
  turn(*m, 40, true);
  m->toggleLock();
  const Value saved = m->getData();
  auto r = restored(saved);
  frame(3);
  EXPECT_EQ(r->screw().count, 480);
  EXPECT_TRUE(r->isLocked());
  EXPECT_EQ(r->readingText(), "0.960 mm");
  EXPECT_NEAR(r->spindleOffset(), 2.88, 1e-3);
  EXPECT_EQ(r->getData()["count"].toNumber(), saved["count"].toNumber());

  const std::pair<Value, double> hostile[] = {{Value(NAN), 0}, {Value(-5), 0}, {Value(1e12), 8012},
                                              {Value("many"), 0}};
  for (const auto& [count, after] : hostile) {
    SCOPED_TRACE(count.toString());
    Value rec = saved;
    rec["count"] = count;
    rec["locked"] = "yes";
    auto h = restored(rec);
    EXPECT_EQ(h->screw().count, after);
    EXPECT_FALSE(h->isLocked());
  }
}

TEST_F(SpiralMicrometerTest, RemovingTheShellTakesTheSpindleAndTheTimersWithIt) {
  const std::size_t bodies = world().bodies().size(), joints = world().constraints().size();
  auto m = micrometer();
  m->thimbleRoller()->began(500);
  m->thimbleRoller()->moved(510, m->thimbleRoller()->coverHeight() + 10);
  EXPECT_EQ(world().bodies().size(), bodies + 2);
  EXPECT_GT(timers->size(), 0u);
  m->parent()->removeFromParent();
  EXPECT_EQ(world().bodies().size(), bodies);
  EXPECT_EQ(world().constraints().size(), joints);
  EXPECT_EQ(timers->size(), 0u);
}

}  // namespace
