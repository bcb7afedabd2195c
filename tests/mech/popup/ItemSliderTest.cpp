// The slider row: the minus and plus buttons never pass a bound, the value
// text keeps the step's decimals and its unit, a fill or reload reports only
// a changed value, and a touch on the track jumps the thumb there and drags on.
#include <gtest/gtest.h>

#include "PopupFixture.h"
#include "mech/popup/ItemSlider.h"

namespace popup_test {
namespace {

class ItemSliderTest : public PopupFixture {
 protected:
  void SetUp() override {
    PopupFixture::SetUp();
    layer = platform::display::Sprite::create();
    layer->setX(200);
    layer->setY(300);
    stage->addChild(layer);
    layer->addEventListener(Event::CHANGE, [this](Event& e) { heard.push_back(e.data().value()); });
  }
  // A row filled from the record while it has no parent, then put on the stage.
  std::shared_ptr<mech::ItemSlider> row(const Value& record) {
    auto r = mech::ItemSlider::create();
    r->setData(record);
    layer->addChild(r);
    r->validate();
    return r;
  }
  std::shared_ptr<platform::display::Sprite> layer;
  std::vector<Value> heard;
};

TEST_F(ItemSliderTest, MinusAndPlusStepWithinTheBoundsAndTheTextKeepsTheStepsDecimals) {
  struct Case {
    double min, max, value, step;
    const char* unit;
    int press;  // −1 minus, +1 plus, 0 none
    const char* text;
    double after;
    bool reported;
  };
  const Case cases[] = {
      {10, 15, 15, 1, "g", +1, "15g", 15, false},          // plus at the maximum: nothing
      {10, 15, 15, 1, "g", -1, "14g", 14, true},           // minus: one step down, reported
      {0, 20, 10, 0.01, "N", 0, "10.00N", 10, false},      // two decimals for a step of 0.01
      {10, 15, 10.005, 0.01, "", -1, "10.00", 10, false},  // less than a step above the minimum
      {0, 1, 0.5, 0.1, "g/cm³", +1, "0.6g/cm³", 0.6, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    heard.clear();
    auto r = row(sliderRecord("质量", c.min, c.max, c.value, c.step, c.unit));
    EXPECT_TRUE(heard.empty());  // filled before it had a parent
    if (c.press) tapOn(c.press < 0 ? *r->minusButton() : *r->plusButton());
    EXPECT_EQ(r->right()->text(), c.text);
    EXPECT_DOUBLE_EQ(r->slider()->value(), c.after);
    ASSERT_EQ(heard.size(), c.reported ? 1u : 0u);
    if (c.reported) {
      EXPECT_EQ(heard[0]["label"].toString(), "质量");
      EXPECT_DOUBLE_EQ(heard[0]["num"].toNumber(), c.after);
    }
    layer->removeChild(r.get());
  }
}

TEST_F(ItemSliderTest, AReloadReportsOnlyAChangedValue) {
  auto record = sliderRecord("密度", 0.1, 20, 1, 0.1, "g/cm³");
  auto r = row(record);
  r->setData(record);
  EXPECT_TRUE(heard.empty());
  record["slider"]["value"] = 7.3;
  r->setData(record);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_DOUBLE_EQ(heard[0]["num"].toNumber(), 7.3);
  EXPECT_EQ(r->right()->text(), "7.3g/cm³");
  EXPECT_TRUE(r->needAlign());
  r->setLeftWidth(240);
  EXPECT_DOUBLE_EQ(r->leftWidth(), 240);
}

TEST_F(ItemSliderTest, ATouchOnTheTrackJumpsTheThumbThereAndTheSameTouchDragsItOn) {
  auto r = row(sliderRecord("速度", 0, 100, 0, 1, ""));
  auto& slider = *r->slider();
  const double thumbW = slider.thumb()->width();
  const double trackW = slider.bottom()->width();
  ASSERT_GT(trackW, 0);
  EXPECT_DOUBLE_EQ(slider.width(), trackW + thumbW);
  auto b = slider.getBounds(nullptr);
  const double y = b.y + b.height / 2;
  const double start = b.x + thumbW / 2;  // where the track picture begins
  touch(TouchPhase::Began, start + trackW * 0.5, y);
  EXPECT_DOUBLE_EQ(slider.value(), 50);
  touch(TouchPhase::Moved, start + trackW * 0.75, y);
  touch(TouchPhase::Ended, start + trackW * 0.75, y);
  EXPECT_DOUBLE_EQ(slider.value(), 75);
  slider.validate();
  // The fill ends at the thumb's centre.
  EXPECT_NEAR(slider.mkOn().width, trackW * 0.75, 1e-6);
  ASSERT_FALSE(heard.empty());
  EXPECT_DOUBLE_EQ(heard.back()["num"].toNumber(), 75);
}

}  // namespace
}  // namespace popup_test
