// The switch row (state from the record, a tap reported, two taps within one
// frame flip it once) and the rotation row (one direction at most, a second
// tap frees it, a disabled row ignores taps, reloads report nothing).
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "PopupFixture.h"
#include "mech/popup/ItemStRotation.h"
#include "mech/popup/ItemToggle.h"

namespace popup_test {
namespace {

class RowsTest : public PopupFixture {
 protected:
  void SetUp() override {
    PopupFixture::SetUp();
    layer = platform::display::Sprite::create();
    layer->setX(300);
    layer->setY(400);
    stage->addChild(layer);
    layer->addEventListener(Event::CHANGE, [this](Event& e) { heard.push_back(e.data().value()); });
  }
  template <class Row>
  std::shared_ptr<Row> row(const Value& record) {
    auto r = Row::create();
    r->setData(record);
    layer->addChild(r);
    r->validate();
    return r;
  }
  std::vector<int> selected(const mech::ItemStRotation& r) const {
    std::vector<int> ids;
    for (auto& b : r.buttons())
      if (b->selected()) ids.push_back(b->id());
    return ids;
  }
  std::shared_ptr<platform::display::Sprite> layer;
  std::vector<Value> heard;
};

TEST_F(RowsTest, TheSwitchShowsTheRecordAndReportsATapOnceAFrame) {
  auto r = row<mech::ItemToggle>(toggleRecord("受力分析", true));
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(r->toggle()->isSelected());
  EXPECT_FALSE(r->needAlign());
  r->setLeftWidth(500);
  EXPECT_DOUBLE_EQ(r->leftWidth(), 0);

  tapOn(*r->toggle());
  EXPECT_FALSE(r->toggle()->isSelected());
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0]["label"].toString(), "受力分析");
  EXPECT_EQ(heard[0]["num"], Value(false));

  tapOn(*r->toggle());  // the same frame: ignored
  EXPECT_FALSE(r->toggle()->isSelected());
  EXPECT_EQ(heard.size(), 1u);
  stage->advanceTime(1000.0 / 60);  // the next frame
  tapOn(*r->toggle());
  EXPECT_TRUE(r->toggle()->isSelected());
  EXPECT_EQ(heard.size(), 2u);

  // A reload that changes the state reports it with the label shown until then.
  auto record = toggleRecord("反向", false);
  r->setData(record);
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_EQ(heard[2]["label"].toString(), "受力分析");
  EXPECT_EQ(r->label()->text(), "反向");
  r->setData(record);
  EXPECT_EQ(heard.size(), 3u);
  // The on picture shows up to the thumb's centre: nothing of it while off.
  r->toggle()->validate();
  EXPECT_NEAR(r->toggle()->mkOn().width,
              r->toggle()->thumb()->x() + r->toggle()->thumb()->width() / 2 - r->toggle()->onImg()->x(),
              1e-6);
}

TEST_F(RowsTest, TheRotationRowKeepsOneDirectionAtMostAndATapOnItFreesIt) {
  auto r = row<mech::ItemStRotation>(rotationRecord("弹簧方向", 1, true));
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(selected(*r), (std::vector<int>{1}));
  // A quarter turn clockwise per id (the display keeps angles within ±π).
  for (int i = 0; i < 4; ++i)
    EXPECT_NEAR(
        std::remainder(r->buttons()[i]->con->rotation() - i * std::numbers::pi / 2, 2 * std::numbers::pi), 0,
        1e-9);

  tapOn(*r->buttons()[3]);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0]["label"].toString(), "弹簧方向");
  EXPECT_EQ(heard[0]["num"].toInt(), 3);
  EXPECT_EQ(selected(*r), (std::vector<int>{3}));

  tapOn(*r->buttons()[3]);
  EXPECT_EQ(heard.back()["num"].toInt(), -1);
  EXPECT_TRUE(selected(*r).empty());
  EXPECT_EQ(r->chosen(), -1);

  // Reloads set the choice silently; a disabled row shows faint and takes no taps.
  heard.clear();
  r->setData(rotationRecord("弹簧方向", 0, false));
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(selected(*r), (std::vector<int>{0}));
  for (auto& b : r->buttons()) EXPECT_DOUBLE_EQ(b->alpha(), 0.2);
  tapOn(*r->buttons()[2]);
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(selected(*r), (std::vector<int>{0}));
  r->setData(rotationRecord("弹簧方向", -1, true));
  EXPECT_TRUE(selected(*r).empty());
  for (auto& b : r->buttons()) EXPECT_DOUBLE_EQ(b->alpha(), 1);
  // The built-in pictures exist.
  EXPECT_TRUE(r->buttons()[0]->upImage()->texture());
  EXPECT_TRUE(r->buttons()[0]->downImage()->texture());
}

}  // namespace
}  // namespace popup_test
