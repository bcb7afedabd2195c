// The sliding-friction experiment: a spring scale turned on its side is
// dragged onto the side hook of a wooden block lying on a long board, lines
// up with it and pulls it at constant speed; the reading is μ·m·g, μ being
// the dynamic friction the engine combines from board and block (the
// geometric mean), for each surface cover and load.

#include <gtest/gtest.h>

#include <cmath>

#include "mech/support/HangingFixture.h"
#include "mech/base/WoodViewInterface.h"
#include "mech/popup/BodyRowRecords.h"
#include "mech/hook/WoodGou.h"
#include "platform/phys/PivotJoint.h"

namespace {

using mech::HookWood;
using mech::SpringTension;
using platform::display::TouchPhase;

class SlidingFrictionTest : public mechtest::HangingFixture {
 protected:
  // A block lying on a fixed level board, its hook on the right side.
  std::shared_ptr<HookWood> blockOnBoard(double x, int cover, double grams) {
    board_ = fixedBoard(1024, kBoardY, 0);
    mech::WoodViewInterface::applySurfaceFriction(*board_->body(), cover);
    auto b = put<HookWood>(x, kBoardY - 3 - HookWood::kHeight / 2);
    mech::BodyRowRecords::shareMass(b->allBody(), grams);
    step(30);
    return b;
  }
  // A scale turned so that its top points right, dragged by its housing
  // until its hook meets the block's: the join ends the drag.
  std::shared_ptr<SpringTension> dragOnto(const HookWood& block) {
    auto s = zeroedScale(1200, 900, 0);
    s->setSpringRotation(1);
    step(5);
    const auto target = block.gou->body()->position();
    // The hook is 197.45 px from the housing's centre, along the axis.
    const double tx = target.x + 197.45 + 15, ty = target.y - 1.5;
    double x = 1200, y = 900;
    touch(1, TouchPhase::Began, x, y);
    for (int i = 1; i <= 40 && !s->hookJoined(); ++i) {
      x = 1200 + (tx - 1200) * i / 40;
      y = 900 + (ty - 900) * i / 40;
      touch(1, TouchPhase::Moved, x, y);
      step();
    }
    touch(1, TouchPhase::Ended, x, y);
    step();
    return s;
  }
  // The reading a student takes from a pull at `rate` px a frame: after a
  // start of `settle` frames the pointer still swings slowly about the
  // steady value, so the readings are averaged over whole swings (from the
  // first to the last upward crossing of their mean) of a `frames` window.
  double pull(SpringTension& s, int rate, int settle = 120, int frames = 300) {
    s.setTimesMoveRate(rate);
    step(settle);
    std::vector<double> read;
    for (int i = 0; i < frames; ++i) {
      step();
      read.push_back(std::stod(s.readingText()));
    }
    EXPECT_EQ(s.timesMoveRate(), rate) << "the pull ran to the end";
    const auto mean = [](auto from, auto to) {
      double sum = 0;
      for (auto it = from; it != to; ++it) sum += *it;
      return sum / double(to - from);
    };
    const double m = mean(read.begin(), read.end());
    std::size_t first = 0, last = 0;
    for (std::size_t i = 1; i < read.size(); ++i)
      if (read[i - 1] < m && read[i] >= m) (first ? last : first) = i;
    return last > first ? mean(read.begin() + first, read.begin() + last) : m;
  }
  static double mu(int cover) {
    return std::sqrt(*mech::WoodViewInterface::surfaceFriction(cover) * HookWood::kDynamicFriction);
  }
  std::shared_ptr<mech::LongBoard> board_;
};

TEST_F(SlidingFrictionTest, AScaleDroppedOntoTheSideHookJoinsLevelAndStaysThere) {
  auto b = blockOnBoard(700, 0, 100);
  ASSERT_TRUE(b->ishorizon());
  auto s = dragOnto(*b);
  ASSERT_TRUE(s->hookJoined());
  EXPECT_EQ(s->gou->bind.lock(), std::static_pointer_cast<mech::HockBase>(b->gou));
  EXPECT_EQ(s->springRotation(), -1);
  EXPECT_NEAR(s->body()->position().y, b->body()->position().y, 2) << "at the block's height";
  const auto at = s->body()->position();
  step(120);
  EXPECT_TRUE(s->hookJoined());
  EXPECT_NEAR(s->body()->position().x, at.x, 2) << "the finger let go; the scale stays";
  EXPECT_NEAR(s->body()->position().y, at.y, 2);
  EXPECT_NEAR(std::fmod(s->body()->rotation() + 2 * M_PI, 2 * M_PI), M_PI / 2, 0.02);
  EXPECT_LT(s->force, 0.05) << "nothing pulls yet";
}

TEST_F(SlidingFrictionTest, APullAtConstantSpeedReadsMuMGForEachCover) {
  for (int cover : {0, 1, 2, 3}) {
    SCOPED_TRACE(testing::Message() << "cover " << cover);
    auto b = blockOnBoard(600, cover, 200);
    auto s = dragOnto(*b);
    ASSERT_TRUE(s->hookJoined());
    const double grams = b->body()->mass() + b->gou->body()->mass();
    const double expected = mu(cover) * newtons(grams);
    const double read = pull(*s, 1);
    EXPECT_NEAR(read, expected, 0.02 * expected);
    EXPECT_GT(b->body()->position().x, 700) << "the block slid";
    physics::PhysicsBridge::getEquipmentShellConatiner()->removeChildren();
    step();
  }
}

TEST_F(SlidingFrictionTest, TheReadingGrowsInProportionToTheLoad) {
  // The 200 g block alone, then with one and with two 100 g weights lying
  // on it, one on the other.
  double readings[3] = {}, grams[3] = {};
  for (int weights : {0, 1, 2}) {
    SCOPED_TRACE(testing::Message() << weights << " weights");
    auto b = blockOnBoard(600, 0, 200);
    grams[weights] = b->body()->mass() + b->gou->body()->mass();
    double top = b->body()->position().y - HookWood::kHeight / 2;
    for (int i = 0; i < weights; ++i) {
      auto w = put<mech::Hockcode>(600, top - mech::Hockcode::kHeight / 2 - 1);
      w->setselectedIndex(3);
      grams[weights] += 100;
      top -= mech::Hockcode::kHeight;
      step(20);
    }
    auto s = dragOnto(*b);
    ASSERT_TRUE(s->hookJoined());
    readings[weights] = pull(*s, 1);
    const double expected = mu(0) * newtons(grams[weights]);
    EXPECT_NEAR(readings[weights], expected, 0.02 * expected);
    EXPECT_NEAR(readings[weights] / readings[0], grams[weights] / grams[0], 0.03 * grams[weights] / grams[0]);
    physics::PhysicsBridge::getEquipmentShellConatiner()->removeChildren();
    step();
  }
}

TEST_F(SlidingFrictionTest, TheFastestPullOfTheHeaviestBlockRunsToItsEndCalmly) {
  auto b = blockOnBoard(600, 3, 200);
  auto s = dragOnto(*b);
  ASSERT_TRUE(s->hookJoined());
  s->setTimesMoveRate(4);
  for (int i = 0; i < 400 && s->timesMoveRate() != 0; ++i) {
    step();
    expectNothingRunsAway();
  }
  EXPECT_EQ(s->timesMoveRate(), 0) << "the pull stopped by itself at the stage edge";
  step(60);
  expectNothingRunsAway();
  EXPECT_TRUE(s->hookJoined());
}

}  // namespace
