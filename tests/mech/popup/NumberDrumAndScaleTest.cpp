// The number drum turned by a finger and the graduated scales.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "mech/popup/NumberSwitch.h"
#include "mech/popup/ScaleShapeEx.h"
#include "platform/core/Context.h"
#include "platform/display/Image.h"
#include "platform/display/Juggler.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/display/Texture.h"
#include "platform/display/TouchProcessor.h"
#include "platform/render/Pixels.h"

namespace {

using mech::NumberSwitch;
using mech::ScaleShapeEx;
using platform::display::TouchPhase;

class NumberSwitchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::core::Context::current().reset();
    stage = platform::display::Stage::create(2048, 1536);
    touches = std::make_unique<platform::display::TouchProcessor>(*stage);
    drum = NumberSwitch::create();
    drum->setX(500);
    drum->setY(500);
    stage->addChild(drum);
    // The background takes the touches: 150 x 90 about the drum's origin.
    auto bg = platform::display::Image::create(
        platform::display::Texture::fromPixels(platform::render::Pixels(150, 90)));
    drum->init(1, 25, bg);
    frame();
  }
  void TearDown() override {
    touches.reset();
    platform::core::Context::current().reset();
  }
  void frame() { stage->advanceTime(1000.0 / 60); }
  void touch(TouchPhase phase, double y) {
    touches->enqueue(0, phase, 500, y);
    touches->process(now += 16);
    frame();
  }
  // Began at 500, then one move per entry, then released and snapped.
  void dragThrough(const std::vector<double>& ys) {
    touch(TouchPhase::Began, 500);
    for (double y : ys) touch(TouchPhase::Moved, y);
    touch(TouchPhase::Ended, ys.empty() ? 500 : ys.back());
    platform::display::Juggler::instance().advanceTime(0.25);
    frame();
  }
  // The numbers shown above, in and below the centre row.
  std::vector<int> rows() const {
    std::vector<std::pair<double, int>> byY;
    for (auto& c : drum->cells()) byY.push_back({drum->drum()->y() + c.view->y(), c.number});
    std::sort(byY.begin(), byY.end());
    return {byY[0].second, byY[1].second, byY[2].second};
  }

  std::shared_ptr<platform::display::Stage> stage;
  std::unique_ptr<platform::display::TouchProcessor> touches;
  std::shared_ptr<NumberSwitch> drum;
  double now = 1000;
};

TEST_F(NumberSwitchTest, StartsOnTheFirstNumberWithTheRingWrappedAround) {
  EXPECT_EQ(drum->speed(), 1);
  EXPECT_EQ(rows(), (std::vector<int>{25, 1, 2}));
}

TEST_F(NumberSwitchTest, SixMovesUpTurnOneRowAndDownWrapsToTheEnd) {
  dragThrough({495, 490, 485, 480, 475, 470});
  EXPECT_EQ(drum->speed(), 2);
  EXPECT_DOUBLE_EQ(drum->drum()->y(), -30);
  EXPECT_EQ(rows(), (std::vector<int>{1, 2, 3}));

  dragThrough({505, 510, 515, 520, 525, 530, 535, 540, 545, 550, 555, 560});
  EXPECT_EQ(drum->speed(), 25);
  EXPECT_EQ(rows(), (std::vector<int>{24, 25, 1}));
}

TEST_F(NumberSwitchTest, OneStepAMoveHoweverFarTheFingerWent) {
  dragThrough({100});                      // one long move: 5 units
  EXPECT_DOUBLE_EQ(drum->drum()->y(), 0);  // snapped back
  EXPECT_EQ(drum->speed(), 1);
}

TEST_F(NumberSwitchTest, HalfWaySnapsToTheRowOfLargerYAndTheSpeedHoldsDuringTheDrag) {
  touch(TouchPhase::Began, 500);
  for (double y : {505.0, 510.0, 515.0}) touch(TouchPhase::Moved, y);  // drum at +15: no row centred
  EXPECT_DOUBLE_EQ(drum->drum()->y(), 15);
  EXPECT_EQ(drum->speed(), 1);
  touch(TouchPhase::Ended, 515);
  platform::display::Juggler::instance().advanceTime(0.1);
  EXPECT_GT(drum->drum()->y(), 15);  // still on its way after 0.1 s
  platform::display::Juggler::instance().advanceTime(0.15);
  frame();
  EXPECT_DOUBLE_EQ(drum->drum()->y(), 30);
  EXPECT_EQ(drum->speed(), 25);
}

TEST_F(NumberSwitchTest, DestoryStopsTheDrum) {
  drum->destory();
  dragThrough({495, 490, 485, 480, 475, 470});
  EXPECT_EQ(drum->speed(), 1);
  EXPECT_DOUBLE_EQ(drum->drum()->y(), 0);
}

std::vector<std::shared_ptr<platform::display::TextField>> labels(const ScaleShapeEx& s) {
  std::vector<std::shared_ptr<platform::display::TextField>> out;
  for (auto& c : s.children())
    if (auto t = std::dynamic_pointer_cast<platform::display::TextField>(c)) out.push_back(t);
  return out;
}

TEST(ScaleShapeExTest, BoardScaleHasMillimetreTicksAndCentimetreNumbers) {
  platform::core::Context::current().reset();
  auto s = ScaleShapeEx::create();
  s->init_woodSlopesPlane(332);
  auto l = labels(*s);
  ASSERT_EQ(l.size(), 34u);
  for (int i = 0; i <= 33; ++i) {
    EXPECT_EQ(l[i]->text(), std::to_string(i));
    EXPECT_DOUBLE_EQ(l[i]->x(), 30 * i - 25);
    EXPECT_FALSE(l[i]->touchable());
  }
  // 333 ticks 3 units apart: from x 0 to 996, the longest 10 down.
  auto b = s->graphics().bounds();
  EXPECT_NEAR(b.x, -0.5, 0.01);
  EXPECT_NEAR(b.x + b.width, 996.5, 0.01);
  EXPECT_NEAR(b.y + b.height, 10, 0.01);
}

TEST(ScaleShapeExTest, BeakerScaleNumbersEveryTenWithLargerFiftiesBesideTheWall) {
  platform::core::Context::current().reset();
  auto s = ScaleShapeEx::create();
  s->initWaterBeaker2(100, 2, false, -24, 0xFFFFFF);
  auto l = labels(*s);
  ASSERT_EQ(l.size(), 11u);
  for (int k = 0; k <= 10; ++k) {
    const bool big = k % 5 == 0;
    EXPECT_EQ(l[k]->text(), std::to_string(10 * k));
    EXPECT_DOUBLE_EQ(l[k]->fontSize(), big ? ScaleShapeEx::kContainerBig : ScaleShapeEx::kContainerSmall);
    EXPECT_EQ(l[k]->color(), 0xFFFFFFu);
    EXPECT_EQ(l[k]->hAlign(), "right");
    // Right-aligned to end at x -24: outside the wall, none in the vessel.
    EXPECT_DOUBLE_EQ(l[k]->x() + l[k]->width(), -24);
    EXPECT_DOUBLE_EQ(l[k]->y(), -20 * k - 17);
  }
  // The ticks point into the vessel from the wall.
  EXPECT_NEAR(s->graphics().bounds().x, -1, 0.01);
  // The spine reaches one step above the top tick.
  auto b = s->graphics().bounds();
  EXPECT_NEAR(b.y, -202, 0.01);
  // A second call draws anew but keeps the earlier labels.
  s->initMicrometerH();
  EXPECT_EQ(labels(*s).size(), 15u);
  EXPECT_NEAR(s->graphics().bounds().width, 47, 0.01);
}

}  // namespace
