// The beam balance: the rider and nuts start anywhere in their ranges; a
// balance levelled by its nuts stays level with equal masses on its pans,
// and with unequal ones it levels where its rider reads their difference,
// tipping the other way a tenth of a gram either side; the rider and nuts
// stop at their ends and a touch on them neither drags the balance nor
// welds the loads; the record brings them back, clamped; a drag carries
// the loads on the pans; a delete leaves no body or joint behind.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>

#include "mech/support/ApparatusAtlas.h"
#include "mech/support/HangingFixture.h"
#include "mech/apparatus/balance/Balance.h"
#include "mech/apparatus/balance/BalanceReading.h"
#include "platform/phys/WeldJoint.h"

namespace {

using mech::Balance;
using mech::balance::BalanceReading;
using platform::display::TouchPhase;
using Vec2 = platform::phys::Vec2;

constexpr double kDeg = std::numbers::pi / 180;

class BalanceTest : public mechtest::HangingFixture {
 protected:
  void SetUp() override {
    HangingFixture::SetUp();
    ASSERT_TRUE(mechtest::loadApparatusAtlas("Balance"));
  }
  std::shared_ptr<Balance> balance(double x = 1024, double y = 1100) {
    auto b = put<Balance>(x, y);
    step(2);
    return b;
  }
  // As a user levels the empty balance with the rider at 0 g: the left nut
  // at its inner stop, the right nut where the beam's centre of mass comes
  // over its pivot (the centre moves in step with the nut).
  static void level(Balance& b) {
    b.setRiderX(b.riderXFor(0));
    b.setLeftNutX(Balance::kLeftNutMax);
    b.setRightNutX(Balance::kRightNutMin);
    const double c0 = b.gangBody()->localCOM().x;
    b.setRightNutX(Balance::kRightNutMax);
    const double c1 = b.gangBody()->localCOM().x;
    ASSERT_LT(c0 * c1, 0) << "the nuts can level it";
    b.setRightNutX(Balance::kRightNutMin - c0 * (Balance::kRightNutMax - Balance::kRightNutMin) / (c1 - c0));
  }
  // A box of that mass laid on a pan (−1 left, +1 right).
  std::shared_ptr<mech::MechanicsBase> onPan(Balance& b, int side, double grams) {
    const Vec2 tray = b.body()->position() + Vec2{side * 212.0, -40};
    auto load = benchBox(tray.x, tray.y, 60, 40);
    load->body()->setMass(grams);
    return load;
  }
  // The beam's mean tilt over the last of `frames` frames.
  double settledTilt(Balance& b, int frames = 600, int mean = 180) {
    double sum = 0;
    for (int i = 0; i < frames; ++i) {
      step();
      if (i >= frames - mean) sum += b.tilt();
    }
    return sum / mean;
  }
};

TEST_F(BalanceTest, ANewBalanceHasItsRiderOnZeroAndItsNutsAnywhereInTheirRanges) {
  for (int i = 0; i < 5; ++i) {
    auto b = balance(400 + 300 * i);
    EXPECT_EQ(b->riderX(), BalanceReading::kRiderMin);
    EXPECT_NEAR(b->riderGrams(), 0, 1e-9);
    EXPECT_GE(b->rightNutX(), Balance::kRightNutMin);
    EXPECT_LT(b->rightNutX(), Balance::kRightNutMax);
    EXPECT_GE(b->leftNutX(), Balance::kLeftNutMin);
    EXPECT_LT(b->leftNutX(), Balance::kLeftNutMax);
    EXPECT_DOUBLE_EQ(b->gangBody()->gravMass(), BalanceReading::kGravMass);
  }
  EXPECT_NEAR(BalanceReading::grams(BalanceReading::kRiderMax, 1.52, 17.47), 5, 0.001) << "the scale's full 5 g";
}

TEST_F(BalanceTest, ItLevelsWithEqualMassesAndTheRiderReadsTheDifference) {
  struct Case {
    double left, right;
  };
  const Case cases[] = {{50, 50}, {200, 200}, {53.7, 50}, {102.3, 100}, {4.9, 0}, {21.15, 20}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.left << " g against " << c.right << " g");
    const double diff = c.left - c.right;
    double tilt[3];
    for (int k = 0; k < 3; ++k) {
      auto b = balance();
      level(*b);
      onPan(*b, -1, c.left);
      if (c.right > 0) onPan(*b, +1, c.right);
      b->setRiderX(b->riderXFor(diff + (k - 1) * 0.1));
      tilt[k] = settledTilt(*b);
      expectNothingRunsAway();
      physics::PhysicsBridge::getEquipmentShellConatiner()->removeChildren();
      step(2);
    }
    std::printf("balance %g vs %g g: rider at %.2f g → %.4f°; ±0.1 g → %.4f° / %.4f°\n", c.left, c.right, diff,
                tilt[1] / kDeg, tilt[0] / kDeg, tilt[2] / kDeg);
    // A tenth of a gram turns the beam by this much.
    const double tenth = tilt[2] - tilt[1];
    EXPECT_GT(tenth, 0) << "0.1 g over: the right pan goes down";
    EXPECT_LT(std::abs(tilt[1]), tenth) << "level at the reading, within 0.1 g";
    if (diff >= 0.1) {  // the rider can stand for 0.1 g less
      EXPECT_LT(tilt[0], 0) << "0.1 g short: the left pan goes down";
      EXPECT_GT(tilt[2], 0);
    }
  }
}

TEST_F(BalanceTest, TheRiderAndNutsStopAtTheirEndsAndTheirTouchMovesNothingElse) {
  auto b = balance();
  auto load = onPan(*b, -1, 20);
  step(60);
  const Vec2 standBefore = b->body()->position();
  auto drive = [&](Vec2 at, double dx) {
    touch(1, TouchPhase::Began, at.x, at.y);
    EXPECT_TRUE(b->gangBody()->world());
    std::size_t welds = 0;
    for (auto& c : world().constraints())
      if (std::dynamic_pointer_cast<platform::phys::WeldJoint>(c)) ++welds;
    EXPECT_EQ(welds, 0u) << "no pan welds for a touch on the rider or a nut";
    for (int i = 1; i <= 40; ++i) touch(1, TouchPhase::Moved, at.x + dx * i, at.y);
    touch(1, TouchPhase::Ended, at.x + dx * 40, at.y);
  };
  // Points along the beam, as the beam stands.
  auto onBeam = [&](double x, double y) { return b->gangBody()->localPointToWorld({x, 0}) + Vec2{0, y - 20}; };
  drive(onBeam(b->riderX(), 55), 20);
  EXPECT_DOUBLE_EQ(b->riderX(), BalanceReading::kRiderMax);
  drive(onBeam(b->riderX(), 55), -20);
  EXPECT_DOUBLE_EQ(b->riderX(), BalanceReading::kRiderMin);
  drive(onBeam(b->rightNutX(), 24), 10);
  EXPECT_DOUBLE_EQ(b->rightNutX(), Balance::kRightNutMax);
  drive(onBeam(b->leftNutX(), 24), -10);
  EXPECT_DOUBLE_EQ(b->leftNutX(), Balance::kLeftNutMin);
  step();
  EXPECT_EQ(b->body()->position(), standBefore) << "the balance was not dragged";
}

TEST_F(BalanceTest, TheRecordBringsBackRiderAndNutsClampedAndTheBeamLevel) {
  auto b = balance();
  b->setRiderX(12.5);
  b->setRightNutX(333);
  b->setLeftNutX(-301);
  step(60);
  const Value saved = b->getData();
  physics::PhysicsBridge::getEquipmentShellConatiner()->removeChildren();
  auto rebuild = [&](const Value& r) {
    auto again = Balance::create();
    auto shell = physics::EquipmentShell::create();
    shell->setComponent(again);
    shell->addChild(again);
    physics::PhysicsBridge::getEquipmentShellConatiner()->addChild(shell);
    again->setDataBeforeAddToStage(r);
    again->setData(r);
    return again;
  };
  auto again = rebuild(saved);
  EXPECT_DOUBLE_EQ(again->riderX(), 12.5);
  EXPECT_DOUBLE_EQ(again->rightNutX(), 333);
  EXPECT_DOUBLE_EQ(again->leftNutX(), -301);
  EXPECT_NEAR(again->riderGrams(), b->riderGrams(), 1e-9) << "the shapes moved with them";
  EXPECT_NEAR(again->tilt(), 0, 1e-9);
  const Value twice = again->getData();
  for (const char* key : {"_youbiaox", "_youbiaoy", "_luomu0x", "_luomu2x"}) EXPECT_EQ(twice[key], saved[key]) << key;

  Value hostile = saved;
  hostile["_youbiaox"] = 1e9;
  hostile["_luomu0x"] = -1e9;
  hostile["_luomu2x"] = "left";
  hostile["_youbiaoy"] = std::nan("");
  physics::PhysicsBridge::getEquipmentShellConatiner()->removeChildren();
  auto clamped = rebuild(hostile);
  EXPECT_DOUBLE_EQ(clamped->riderX(), BalanceReading::kRiderMax);
  EXPECT_DOUBLE_EQ(clamped->rightNutX(), Balance::kRightNutMin);
  EXPECT_GE(clamped->leftNutX(), Balance::kLeftNutMin);
  EXPECT_LE(clamped->leftNutX(), Balance::kLeftNutMax);
  step(60);
  expectNothingRunsAway();
}

TEST_F(BalanceTest, BodiesRestOnTheTraysPassTheStandAndTravelWithADragThenDeleteLeavesNothing) {
  const std::size_t bodies = world().bodies().size(), joints = world().constraints().size();
  auto b = balance();
  auto load = onPan(*b, +1, 30);
  auto through = benchBox(b->body()->position().x, b->body()->position().y - 150, 30, 30);  // over the column
  step(120);
  EXPECT_NEAR(load->body()->position().x, b->body()->position().x + 212, 150) << "rests on the right tray";
  EXPECT_NEAR(load->body()->position().y, b->rightPan()->position().y - 83 - 13.5 - 20, 2) << "on the tray";
  EXPECT_GT(through->body()->position().y, b->body()->position().y + 150) << "fell through the column";
  // A drag of the balance by its base plate: the load is welded, then let go.
  const Vec2 grip = b->body()->position() + Vec2{-250, 189};
  touch(1, TouchPhase::Began, grip.x, grip.y);
  std::size_t welds = 0;
  for (auto& c : world().constraints())
    if (std::dynamic_pointer_cast<platform::phys::WeldJoint>(c) && c->bodies()[1] == load->body()) ++welds;
  EXPECT_EQ(welds, 1u) << "the load on the tray is welded to the stand";
  touch(1, TouchPhase::Ended, grip.x, grip.y);
  welds = 0;
  for (auto& c : world().constraints())
    if (std::dynamic_pointer_cast<platform::phys::WeldJoint>(c)) ++welds;
  EXPECT_EQ(welds, 0u);

  physics::PhysicsBridge::getEquipmentShellConatiner()->removeChild(b->parent());
  b.reset();
  step(5);
  EXPECT_EQ(world().bodies().size(), bodies + 2) << "only the two boxes are left";
  EXPECT_EQ(world().constraints().size(), joints);
  expectNothingRunsAway();
}

}  // namespace
