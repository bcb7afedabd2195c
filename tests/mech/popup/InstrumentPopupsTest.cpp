// The caliper's and the ruler's popups: opening shows the apparatus's
// settings and changes nothing; each row acts at once; Reset restores the
// defaults.

#include <gtest/gtest.h>

#include "PopupFixture.h"
#include "mech/apparatus/ruler/RulerPopup.h"
#include "mech/apparatus/vernierCaliper/VernierCaliperPopup.h"
#include "mech/apparatus/ruler/Ruler.h"
#include "mech/apparatus/vernierCaliper/VernierCaliper.h"
#include "mech/apparatus/vernierCaliper/VernierTop.h"
#include "physics/view/equipment/BenchScene.h"

namespace {

using platform::core::Value;
using platform::display::DisplayObject;
using platform::display::Event;

// Each test moves its apparatus off the default settings before opening the popup, so a popup that
// showed or wrote defaults would be caught. place() returns the shell that the popup is handed,
// and report() then plays the part of a row.
class InstrumentPopupsTest : public popup_test::PopupFixture {
 protected:
  template <class T>
  std::shared_ptr<physics::EquipmentShell> place(const std::shared_ptr<T>& item) {
    physics::BenchScene::AddOptions o;
    o.footholdGlobalPoint = platform::display::Point{600, 600};
    o.isCreateNew = true;
    return physics::BenchScene::addEquipmentShell(*bench, item, o);
  }
  // A row's report, as the row sends it on its parent.
  void report(mech::MechanicPopupBase& popup, std::size_t row, const char* labelKey, const char* key, Value v) {
    // The report goes out from the row's parent, so the row must already sit in the popup; the
    // assertion below stops the report if it does not.
    auto* o = dynamic_cast<DisplayObject*>(popup.rows()[row].get());
    ASSERT_TRUE(o && o->parent());
    Value data = Value::object();
    // The label is read from the popup's own record. Its key differs by row: "textLeft" for a
    // choice row, "info" for the pass-through row.
    data["label"] = popup.records()[row][labelKey];
    data[key] = std::move(v);
    o->parent()->dispatchEventWith(Event::CHANGE, false, platform::core::Body(data));
  }
};

TEST_F(InstrumentPopupsTest, CaliperPrecisionRow) {
  auto caliper = mech::VernierCaliper::create();
  auto shell = place(caliper);
  caliper->changePrecision(1);
  auto popup = mech::VernierCaliperPopup::create();
  stage->addChild(popup);
  tick(0);
  // The whole record is compared as text, so a change to another setting would show too.
  const Value before = caliper->getData();
  popup->setCurrentEquipmentShell(shell);
  EXPECT_EQ(caliper->getData().toString(), before.toString()) << "opening changes nothing";
  ASSERT_EQ(popup->rows().size(), 1u);
  EXPECT_EQ(popup->records()[0]["selectedIndex"].toInt(), 1);
  report(*popup, 0, "textLeft", "selected", 2);
  EXPECT_EQ(caliper->precision, 2);
  // The stored precision and the vernier shown must change together.
  EXPECT_EQ(caliper->top()->shownVernier(), 2);
  popup->resetButton()->dispatchEventWith(Event::TRIGGERED);
  EXPECT_EQ(caliper->precision, 0);
  EXPECT_EQ(popup->records()[0]["selectedIndex"].toInt(), 0);
}

TEST_F(InstrumentPopupsTest, RulerKindAndPassThroughRows) {
  auto ruler = mech::Ruler::create();
  auto shell = place(ruler);
  // Kind 1 and no pass-through both differ from what Reset gives, kind 0 and pass-through on.
  ruler->setselectedIndex(1);
  ruler->set_can_through(false);
  auto popup = mech::RulerPopup::create();
  stage->addChild(popup);
  tick(0);
  const Value before = ruler->getData();
  popup->setCurrentEquipmentShell(shell);
  EXPECT_EQ(ruler->getData().toString(), before.toString()) << "opening changes nothing";
  ASSERT_EQ(popup->rows().size(), 2u);
  EXPECT_EQ(popup->records()[0]["selectedIndex"].toInt(), 1);
  EXPECT_FALSE(popup->records()[1]["def"].toBool());
  report(*popup, 0, "textLeft", "selected", 2);
  EXPECT_EQ(ruler->type, 2);
  report(*popup, 1, "info", "num", true);
  EXPECT_TRUE(ruler->can_through());
  // An index of -1 is a report with nothing selected; the ruler keeps kind 2 from the earlier
  // report.
  report(*popup, 0, "textLeft", "selected", -1);
  EXPECT_EQ(ruler->type, 2) << "no choice changes nothing";
  // The row's report left pass-through on, which is also the reset value. Turning it off here
  // makes the last check prove that Reset sets it.
  ruler->set_can_through(false);
  popup->resetButton()->dispatchEventWith(Event::TRIGGERED);
  EXPECT_EQ(ruler->type, 0);
  EXPECT_TRUE(ruler->can_through());
}

}  // namespace
