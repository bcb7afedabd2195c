// The spring scale's popup: it shows the scale's settings, writes each row's
// choice to the scale, offers grams only at standard gravity, and resets.

#include <gtest/gtest.h>

#include "mech/popup/PopupFixture.h"
#include "mech/MechEngine.h"
#include "mech/apparatus/springScale/SpringTensionPopup.h"
#include "mech/apparatus/springScale/SpringTension.h"
#include "physics/view/equipment/BenchScene.h"
#include "platform/phys/World.h"

namespace {

using platform::core::Value;
using platform::display::DisplayObject;
using platform::display::Event;

// The fixture places one scale on the bench in its own equipment shell and puts the popup on the
// stage without binding it. Each test calls setCurrentEquipmentShell itself, so it can change the
// scale or the gravity before the popup reads them.
class SpringTensionPopupTest : public popup_test::PopupFixture {
 protected:
  void SetUp() override {
    PopupFixture::SetUp();
    scale = mech::SpringTension::create();
    physics::BenchScene::AddOptions o;
    o.footholdGlobalPoint = platform::display::Point{600, 600};
    o.isCreateNew = true;
    shell = physics::BenchScene::addEquipmentShell(*bench, scale, o);
    popup = mech::SpringTensionPopup::create();
    stage->addChild(popup);
    tick(0);
  }
  // A row's report, as the row sends it on its parent.
  void report(std::size_t row, const char* key, Value v) {
    // The event goes out on the row's parent, so the row must be a display object that already
    // sits in one.
    auto* o = dynamic_cast<DisplayObject*>(popup->rows()[row].get());
    ASSERT_TRUE(o && o->parent());
    Value data = Value::object();
    // Rows 0 and 3 keep their label under "info", the others under "textLeft"; taking it from the
    // popup's own records keeps the report matched to its row.
    data["label"] = popup->records()[row][row == 0 || row == 3 ? "info" : "textLeft"];
    data[key] = std::move(v);
    o->parent()->dispatchEventWith(Event::CHANGE, false, platform::core::Body(data));
  }
  std::shared_ptr<mech::SpringTension> scale;
  std::shared_ptr<physics::EquipmentShell> shell;
  std::shared_ptr<mech::SpringTensionPopup> popup;
};

TEST_F(SpringTensionPopupTest, RowsShowAndWriteTheScalesSettingsAndResetClearsThem) {
  // Range 1 and an open track differ from the values reset leaves (0 and false), so rows showing
  // them must have read the scale.
  scale->setMaxRange(1);
  scale->setOpenTrack(true);
  popup->setCurrentEquipmentShell(shell);
  ASSERT_EQ(popup->rows().size(), 5u);
  for (auto& row : popup->rows()) EXPECT_TRUE(row);
  EXPECT_EQ(popup->editedBody(), scale->body());
  EXPECT_EQ(popup->records()[2]["selectedIndex"].toInt(), 1);
  EXPECT_TRUE(popup->records()[3]["def"].toBool());
  EXPECT_TRUE(popup->records()[0]["slider"]["def"].toBool()) << "nothing hangs: the scale may be turned";
  EXPECT_TRUE(popup->records()[4]["canChange"].toBool());

  report(2, "selected", 2);
  EXPECT_EQ(scale->maxRange(), 2);
  // Range index 2 means 5 × 2² = 20 N.
  EXPECT_EQ(scale->rangeNewtons(), 20);
  report(3, "num", false);
  EXPECT_FALSE(scale->openTrack());
  report(4, "selected", 1);
  EXPECT_EQ(scale->showNorG(), 1);
  report(1, "num", 3.0);
  EXPECT_EQ(scale->timesMoveRate(), 3);
  report(0, "num", 1);
  EXPECT_EQ(scale->springRotation(), 1);
  EXPECT_NEAR(scale->body()->rotation(), M_PI / 2, 1e-9);

  // No report above writes the force range, so it is set directly to give the reset something to
  // clear.
  scale->setForceRange(2);
  popup->resetButton()->dispatchEventWith(Event::TRIGGERED);
  EXPECT_EQ(scale->maxRange(), 0);
  EXPECT_EQ(scale->timesMoveRate(), 0);
  EXPECT_FALSE(scale->openTrack());
  // Reset leaves -1 for the rotation, not 0, unlike the other settings.
  EXPECT_EQ(scale->springRotation(), -1);
  EXPECT_EQ(scale->showNorG(), 0);
  EXPECT_EQ(scale->forceRange(), 0);
  EXPECT_EQ(popup->records()[2]["selectedIndex"].toInt(), 0);
}

TEST_F(SpringTensionPopupTest, GramsAreOfferedOnlyAtStandardGravity) {
  mech::MechEngine::getInstance().space().setGravity({0, 1000});
  // The scale must take up the new gravity before the popup is bound, since the unit row is judged
  // at that point.
  scale->update();
  popup->setCurrentEquipmentShell(shell);
  EXPECT_FALSE(popup->records()[4]["canChange"].toBool());
  auto* unitRow = dynamic_cast<DisplayObject*>(popup->rows()[4].get());
  EXPECT_FALSE(unitRow->touchable());
}

}  // namespace
