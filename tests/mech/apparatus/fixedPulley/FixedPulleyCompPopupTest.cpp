// The fixed pulley's popup: opening shows the pulley's editing mode and
// mounting and changes nothing; the toggle and the direction act at once;
// Reset mounts the bar on top and ends the editing.

#include <gtest/gtest.h>

#include "mech/popup/PopupFixture.h"
#include "mech/event/GroupListEvent.h"
#include "mech/apparatus/fixedPulley/FixedPulleyCompPopup.h"
#include "mech/apparatus/fixedPulley/FixedPulleyComp.h"

namespace {

using platform::core::Value;
using platform::display::Event;

// Feeds row events to the popup through the base fixture and compares two sides afterwards: the
// popup's own records and the state of the pulley. SetUp puts a pulley on the bench but does not
// bind it, so each test first calls setCurrentEquipmentShell. The helpers build each event's data
// with the label taken from the row's current record.
class FixedPulleyCompPopupTest : public popup_test::PopupFixture {
 protected:
  // Used as indexes into records() and as the reported row, so the order must match the popup's
  // rows.
  enum { kEdit, kDirection };
  void SetUp() override {
    PopupFixture::SetUp();
    popup = mech::FixedPulleyCompPopup::create();
    stage->addChild(popup);
    pulley = mech::FixedPulleyComp::create();
    shell = putNew(pulley, 1024, 400);
  }
  void report(std::size_t row, const char* type, Value data) { PopupFixture::report(*popup, row, type, data); }
  void pick(int index) {
    Value v = Value::object();
    v["selected"] = index;
    v["label"] = popup->records()[kDirection]["textLeft"];
    report(kDirection, mech::GroupListEvent::WOODSLOPES_PLANE_LIST, v);
  }
  void toggle(bool on) {
    Value t = Value::object();
    t["label"] = popup->records()[kEdit]["info"];
    t["num"] = on;
    report(kEdit, Event::CHANGE, t);
  }
  int shownDirection() { return popup->records()[kDirection]["selectedIndex"].toInt(); }
  bool shownEdit() { return popup->records()[kEdit]["def"].toBool(); }
  std::shared_ptr<mech::FixedPulleyCompPopup> popup;
  std::shared_ptr<mech::FixedPulleyComp> pulley;
  std::shared_ptr<physics::EquipmentShell> shell;
};

TEST_F(FixedPulleyCompPopupTest, OpeningShowsThePulleyAndChangesNothing) {
  popup->setCurrentEquipmentShell(shell);
  ASSERT_EQ(popup->rows().size(), 2u);
  EXPECT_EQ(shownDirection(), 0);
  EXPECT_FALSE(shownEdit());
  EXPECT_EQ(popup->records()[kDirection]["itemTypeParam"].size(), 4u);
  // Rebound to a pulley on its right bar that is being edited.
  pulley->setselectedIndex(3);
  pulley->setToEdge(true);
  // The pulley was changed directly, behind the popup's back, so binding the same shell again has
  // to read it afresh.
  popup->setCurrentEquipmentShell(shell);
  EXPECT_EQ(shownDirection(), 3) << "the fourth item: right";
  EXPECT_TRUE(shownEdit());
  // Guards against the rebinding writing the earlier 0 and false back to the pulley.
  EXPECT_EQ(pulley->mode(), 3);
  EXPECT_TRUE(pulley->toEdge());
}

TEST_F(FixedPulleyCompPopupTest, RowsActAtOnceAndResetMountsOnTopAndEndsTheEditing) {
  popup->setCurrentEquipmentShell(shell);
  toggle(true);
  EXPECT_TRUE(pulley->toEdge());
  for (int i : {1, 2, 3}) {
    pick(i);
    EXPECT_EQ(pulley->mode(), i);
    EXPECT_EQ(shownDirection(), i);
  }
  pick(9);  // no such item
  EXPECT_EQ(pulley->mode(), 3);
  Value stray = Value::object();
  // Item 1 exists and differs from the current 3, so only the unmatched label can keep the
  // mounting unchanged.
  stray["selected"] = 1;
  stray["label"] = "no such row";
  report(kDirection, mech::GroupListEvent::WOODSLOPES_PLANE_LIST, stray);
  EXPECT_EQ(pulley->mode(), 3);

  // Mounting 3 and the editing are both still on here, so each check below sees a real change.
  popup->resetButton()->dispatchEventWith(Event::TRIGGERED);
  EXPECT_EQ(pulley->mode(), 0);
  EXPECT_EQ(pulley->barPicture(), "guding1");
  EXPECT_FALSE(pulley->toEdge());
  EXPECT_EQ(shownDirection(), 0);
  EXPECT_FALSE(shownEdit());
  // Switching off what Reset already ended must leave it off: the row sets the state and does not
  // flip it.
  toggle(false);
  EXPECT_FALSE(pulley->toEdge());
}

}  // namespace
