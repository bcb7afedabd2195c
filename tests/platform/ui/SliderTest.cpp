// Sliders: values keep to the step with the step's decimals, every change
// is reported (from code too), the track jumps the thumb and the same touch
// drags on.

#include <gtest/gtest.h>

#include <vector>

#include "UiBench.h"
#include "platform/ui/Slider.h"

namespace platform::ui {
namespace {

TEST(SliderArithmeticTest, DecimalsComeFromTheShortestTextOfTheStep) {
  struct Case {
    double step;
    int decimals;
  } cases[] = {{1, 0},   {10, 0},  {0.1, 1},  {0.01, 2},   {0.25, 2},
               {0.5, 1}, {2.5, 1}, {1e-7, 7}, {1.5e-7, 8}, {0, 0}};
  for (const auto& c : cases) EXPECT_EQ(Slider::decimalsOf(c.step), c.decimals) << c.step;
}

TEST(SliderArithmeticTest, ValuesKeepToTheStepWithoutFloatingNoise) {
  auto s = Slider::create();
  s->setMinimum(0);
  s->setMaximum(20);
  s->setStep(0.1);
  struct Case {
    double in, out;
  } cases[] = {
      {0.1 + 0.2, 0.3}, {19.6, 19.6}, {9.8, 9.8}, {9.84, 9.8}, {9.86, 9.9}, {-3, 0}, {25, 20}, {19.97, 20},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(s->snap(c.in), c.out) << c.in;
  // Halfway between two steps goes down; the bounds always hold.
  s->setMinimum(10);
  s->setMaximum(15);
  s->setStep(0.01);
  EXPECT_DOUBLE_EQ(s->snap(10.005), 10);
  s->setStep(2);
  EXPECT_DOUBLE_EQ(s->snap(15), 15);
  EXPECT_DOUBLE_EQ(s->snap(14.2), 14);
  // A minimum with decimals of its own keeps them.
  s->setMinimum(0.05);
  s->setStep(0.1);
  EXPECT_DOUBLE_EQ(s->snap(0.36), 0.35);
}

class SliderTest : public UiBench {
 protected:
  // 0 to 100 in steps of 1 on a 532-unit track with a 32-unit thumb: the
  // thumb centre runs from x 16 to 516, 5 units a step; the slider at (100, 100).
  std::shared_ptr<Slider> makeSlider() {
    auto s = Slider::create();
    s->setMaximum(100);
    s->setStep(1);
    s->setWidth(532);
    s->setX(100);
    s->setY(100);
    s->addEventListener(display::Event::CHANGE,
                        [this, s = s.get()](display::Event&) { values.push_back(s->value()); });
    stage->addChild(s);
    s->validate();
    return s;
  }
  std::vector<double> values;
};

TEST_F(SliderTest, ChangesFromCodeAreReportedOnceEach) {
  auto s = makeSlider();
  s->setValue(40);
  s->setValue(40);
  s->setValue(40.2);  // keeps to 40: no change
  s->setValue(250);
  EXPECT_EQ(values, (std::vector<double>{40, 100}));
  s->validate();
  EXPECT_DOUBLE_EQ(s->thumb()->x(), 500);
}

TEST_F(SliderTest, ATouchOnTheTrackJumpsAndTheSameTouchDrags) {
  auto s = makeSlider();
  // Thumb at 0 (x 100 to 132); touch the track at local x 266: value 50.
  touch(display::TouchPhase::Began, 366, 124);
  EXPECT_DOUBLE_EQ(s->value(), 50);
  s->validate();
  EXPECT_DOUBLE_EQ(s->thumb()->x(), 250);
  EXPECT_TRUE(s->isDragging());
  touch(display::TouchPhase::Moved, 416, 124);
  EXPECT_DOUBLE_EQ(s->value(), 60);
  touch(display::TouchPhase::Moved, 5000, 124);
  EXPECT_DOUBLE_EQ(s->value(), 100);
  touch(display::TouchPhase::Ended, 5000, 124);
  EXPECT_FALSE(s->isDragging());
  EXPECT_EQ(values, (std::vector<double>{50, 60, 100}));
}

TEST_F(SliderTest, TheThumbDragsFromWhereItIsHeld) {
  auto s = makeSlider();
  s->setValue(20);
  s->validate();  // thumb x 100 .. 132 local, stage 200 .. 232
  values.clear();
  // Held 4 units right of its left edge: no jump.
  touch(display::TouchPhase::Began, 204, 124);
  EXPECT_DOUBLE_EQ(s->value(), 20);
  touch(display::TouchPhase::Moved, 229, 124);
  EXPECT_DOUBLE_EQ(s->value(), 25);
  touch(display::TouchPhase::Ended, 229, 124);
  EXPECT_EQ(values, (std::vector<double>{25}));
}

TEST_F(SliderTest, AThumbThatCentresOnTheFingerSetsWhatATapThereSets) {
  auto s = makeSlider();
  s->setThumbCentresOnFinger(true);
  s->setValue(20);
  s->validate();  // thumb x 100 .. 132 local, stage 200 .. 232, centre 216
  values.clear();
  // Held 4 units right of its left edge: the centre comes to the finger.
  touch(display::TouchPhase::Began, 204, 124);
  EXPECT_DOUBLE_EQ(s->value(), 18);
  touch(display::TouchPhase::Moved, 229, 124);
  touch(display::TouchPhase::Ended, 229, 124);
  EXPECT_DOUBLE_EQ(s->value(), 23) << "what a tap at local x 129 sets";
  EXPECT_EQ(values, (std::vector<double>{18, 23}));
  // Even where the track does not jump, the thumb still drags.
  s->setTrackJumps(false);
  touch(display::TouchPhase::Began, 229, 124);
  touch(display::TouchPhase::Moved, 266, 124);
  touch(display::TouchPhase::Ended, 266, 124);
  EXPECT_DOUBLE_EQ(s->value(), 30);
}

TEST_F(SliderTest, WithoutLiveDraggingADragReportsOnceAtTheEnd) {
  auto s = makeSlider();
  s->setLiveDragging(false);
  s->setTrackJumps(false);
  touch(display::TouchPhase::Began, 366, 124);  // the track: ignored
  EXPECT_DOUBLE_EQ(s->value(), 0);
  touch(display::TouchPhase::Ended, 366, 124);
  touch(display::TouchPhase::Began, 116, 124);  // the thumb's centre
  touch(display::TouchPhase::Moved, 216, 124);
  touch(display::TouchPhase::Moved, 266, 124);
  EXPECT_DOUBLE_EQ(s->value(), 0);
  s->validate();
  EXPECT_DOUBLE_EQ(s->thumb()->x(), 150);
  touch(display::TouchPhase::Ended, 266, 124);
  EXPECT_EQ(values, (std::vector<double>{30}));
}

TEST_F(SliderTest, VerticalSlidersHaveTheirMinimumAtTheBottom) {
  auto s = Slider::create();
  s->setDirection(Slider::Direction::Vertical);
  s->setMaximum(10);
  s->setStep(1);
  s->setHeight(332);  // thumb 48 high: centre runs from y 24 to 308
  stage->addChild(s);
  s->validate();
  EXPECT_DOUBLE_EQ(s->thumb()->y(), 284);
  touch(display::TouchPhase::Began, 16, 24);
  EXPECT_DOUBLE_EQ(s->value(), 10);
}

}  // namespace
}  // namespace platform::ui
