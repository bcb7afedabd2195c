// The pulley block's popup: opening shows the block and changes nothing; a
// wheel count that would leave the counts more than one apart or both 0
// moves the other count, shown at once; the rope end, weight and track act
// at once; Reset gives one upper and one lower wheel, 0 g and no track.

#include <gtest/gtest.h>

#include "mech/popup/PopupFixture.h"
#include "mech/event/GroupListEvent.h"
#include "mech/apparatus/pulleyBlock/PullCompPopup.h"
#include "mech/apparatus/pulleyBlock/PullComp.h"
#include "physics/view/equipment/BenchScene.h"

namespace {

using platform::core::Value;
using platform::display::Event;

class PullCompPopupTest : public popup_test::PopupFixture {
 protected:
  enum { kTop, kBottom, kLink, kWeight, kTrack };
  void SetUp() override {
    PopupFixture::SetUp();
    popup = mech::PullCompPopup::create();
    stage->addChild(popup);
    block = mech::PullComp::create();
    shell = putNew(block, 1024, 200);
  }
  void report(std::size_t row, const char* type, Value data) { PopupFixture::report(*popup, row, type, data); }
  void pick(std::size_t row, int index) {
    Value v = Value::object();
    v["selected"] = index;
    v["label"] = popup->records()[row]["textLeft"];
    report(row, mech::GroupListEvent::WOODSLOPES_PLANE_LIST, v);
  }
  int shown(std::size_t row) { return popup->records()[row]["selectedIndex"].toInt(); }
  std::shared_ptr<mech::PullCompPopup> popup;
  std::shared_ptr<mech::PullComp> block;
  std::shared_ptr<physics::EquipmentShell> shell;
};

TEST_F(PullCompPopupTest, OpeningShowsTheBlockAndChangesNothing) {
  block->topNum = 2;
  block->bottomNum = 3;
  block->freshPull();
  block->bottomWeight = 40;
  popup->setCurrentEquipmentShell(shell);
  ASSERT_EQ(popup->rows().size(), 5u);
  EXPECT_EQ(shown(kTop), 2);
  EXPECT_EQ(shown(kBottom), 3);
  EXPECT_EQ(popup->records()[kWeight]["slider"]["value"].toNumber(), 40);
  EXPECT_EQ(block->bottomWeight, 40);
  EXPECT_EQ(block->lenNum(), 6);
  EXPECT_FALSE(block->isOpenTrack());
}

TEST_F(PullCompPopupTest, TheOtherCountFollowsAndTheBlockIsRebuilt) {
  popup->setCurrentEquipmentShell(shell);
  struct Case {
    std::size_t row;
    int index;
    int top, bottom, n;
  } cases[] = {
      {kTop, 3, 3, 2, 5},     // 3 upper over 1 lower: the lower count becomes 2
      {kBottom, 0, 1, 0, 1},  // 0 lower under 3 upper: the upper count becomes 1
      {kTop, 0, 0, 1, 2},     // 0 upper with 0 lower: the lower count becomes 1
      {kBottom, 0, 1, 0, 1},  // 0 lower with 0 upper: the upper count becomes 1
      {kBottom, 1, 1, 1, 2},  // within one: nothing follows
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << c.row << " pick " << c.index);
    pick(c.row, c.index);
    EXPECT_EQ(block->topNum, c.top);
    EXPECT_EQ(block->bottomNum, c.bottom);
    EXPECT_EQ(shown(kTop), c.top);
    EXPECT_EQ(shown(kBottom), c.bottom);
    EXPECT_EQ(block->lenNum(), c.n);
  }
  pick(kLink, 1);
  EXPECT_EQ(block->linkType, 1);
  EXPECT_EQ(block->lenNum(), 3);
  // A pick no row carries is ignored.
  Value stray = Value::object();
  stray["selected"] = 2;
  stray["label"] = "no such row";
  report(kTop, mech::GroupListEvent::WOODSLOPES_PLANE_LIST, stray);
  EXPECT_EQ(block->topNum, 1);
}

TEST_F(PullCompPopupTest, WeightTrackAndReset) {
  popup->setCurrentEquipmentShell(shell);
  Value w = Value::object();
  w["label"] = popup->records()[kWeight]["textLeft"];
  w["num"] = 30.0;
  report(kWeight, Event::CHANGE, w);
  EXPECT_EQ(block->bottomWeight, 30);
  Value t = Value::object();
  t["label"] = popup->records()[kTrack]["info"];
  t["num"] = true;
  report(kTrack, Event::CHANGE, t);
  EXPECT_TRUE(block->isOpenTrack());
  pick(kTop, 3);
  ASSERT_EQ(block->topNum, 3);

  popup->resetButton()->dispatchEventWith(Event::TRIGGERED);
  EXPECT_EQ(block->topNum, 1);
  EXPECT_EQ(block->bottomNum, 1);
  EXPECT_EQ(block->linkType, 0);
  EXPECT_EQ(block->lenNum(), 2);
  EXPECT_EQ(block->bottomWeight, 0);
  EXPECT_FALSE(block->isOpenTrack());
  EXPECT_EQ(shown(kTop), 1);
  EXPECT_EQ(shown(kBottom), 1);
  EXPECT_EQ(shown(kLink), 0);
  EXPECT_FALSE(popup->records()[kTrack]["def"].toBool());
}

}  // namespace
