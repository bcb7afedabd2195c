// The mass popups of the hooked pieces: the mass choice of the chosen
// aluminium block and the hooked weight, and the wooden block's hook side
// and mass. Opening shows the piece and changes nothing; each row acts at
// once; Reset goes back to the defaults.

#include <gtest/gtest.h>

#include "mech/popup/PopupFixture.h"
#include "mech/event/GroupListEvent.h"
#include "mech/apparatus/aluminumBlock/AluminumHook.h"
#include "mech/apparatus/aluminumBlock/TenLublock.h"
#include "mech/apparatus/hookedWeight/Hockcode.h"
#include "mech/popup/BodyRowRecords.h"
#include "mech/apparatus/hookWood/HookWoodPopup.h"
#include "mech/apparatus/aluminumBlock/TenLublockPopup.h"
#include "mech/apparatus/hookWood/HookWood.h"
#include "mech/hook/WoodGou.h"
#include "physics/view/equipment/BenchScene.h"

namespace {

using platform::core::Value;
using platform::display::DisplayObject;
using platform::display::Event;

// Drives the mass popups as a user would and checks the pieces behind them. A piece is placed on
// the bench in a shell, the popup is given that shell, and a row's change is imitated by sending
// its event on the row's parent. The tests then read both sides: the popup's records for what is
// shown, and the bodies for what the piece really weighs. Masses are read over all of a piece's
// bodies, so hooks count towards the total.
class MassPopupsTest : public popup_test::PopupFixture {
 protected:
  std::shared_ptr<physics::EquipmentShell> place(const std::shared_ptr<mech::MechanicsBase>& item, double x) {
    physics::BenchScene::AddOptions o;
    o.footholdGlobalPoint = platform::display::Point{x, 500};
    o.isCreateNew = true;
    auto shell = physics::BenchScene::addEquipmentShell(*bench, item, o);
    tick(0);
    return shell;
  }
  static double total(const mech::MechanicsBase& piece) {
    return mech::BodyRowRecords::massOf(piece.allBody());
  }
  // A row's report, as the row sends it on its parent.
  static void report(const mech::MechanicPopupBase& popup, std::size_t row, const char* type, Value data) {
    auto* o = dynamic_cast<DisplayObject*>(popup.rows()[row].get());
    // A failed assert leaves only this helper and the calling test runs on, so the checks after
    // the call would fail too.
    ASSERT_TRUE(o && o->parent());
    mech::GroupListEvent e(type, false, platform::core::Body(std::move(data)));
    o->parent()->dispatchEvent(e);
  }
};

TEST_F(MassPopupsTest, TheMassChoiceShowsPicksAndResetsForBlockAndWeight) {
  auto popup = mech::TenLublockPopup::create();
  stage->addChild(popup);
  auto block = mech::TenLublock::create();
  auto weight = mech::Hockcode::create();
  auto blockShell = place(block, 500), weightShell = place(weight, 900);
  // One popup serves both pieces in turn, so the second round also checks that a new shell
  // replaces the values left from the first.
  for (auto [piece, shell] : {std::pair{std::static_pointer_cast<mech::MechanicsBase>(block), blockShell},
                              std::pair{std::static_pointer_cast<mech::MechanicsBase>(weight), weightShell}}) {
    SCOPED_TRACE(piece->className());
    auto* choice = dynamic_cast<mech::MassChoice*>(piece.get());
    // Set away from the default 2, so an opening that reset the choice would show in the checks
    // below.
    choice->setselectedIndex(3);
    popup->setCurrentEquipmentShell(shell);
    ASSERT_EQ(popup->rows().size(), 1u);
    EXPECT_EQ(popup->records()[0]["selectedIndex"].toInt(), 3);
    EXPECT_NEAR(total(*piece), 100, 1e-9) << "opening changed nothing";

    Value pick = Value::object();
    pick["selected"] = 0;
    // Copied from the row's own record, so the test does not depend on the wording or language of
    // the label.
    pick["label"] = popup->records()[0]["textLeft"];
    report(*popup, 0, mech::GroupListEvent::WOODSLOPES_PLANE_LIST, pick);
    EXPECT_EQ(choice->mode(), 0);
    EXPECT_NEAR(total(*piece), 10, 1e-9);
    EXPECT_EQ(choice->massLabel()->text(), "10g");

    popup->resetButton()->dispatchEventWith(Event::TRIGGERED);
    // Reset goes to choice 2, 50 g, and not to the 100 g the piece had when the popup opened.
    EXPECT_EQ(choice->mode(), 2);
    EXPECT_NEAR(total(*piece), 50, 1e-9);
    EXPECT_EQ(popup->records()[0]["selectedIndex"].toInt(), 2);
  }
}

TEST_F(MassPopupsTest, TheWoodenBlocksPopupMovesTheHookAndSharesTheMassByArea) {
  auto popup = mech::HookWoodPopup::create();
  stage->addChild(popup);
  auto block = mech::HookWood::create();
  auto shell = place(block, 700);
  // Read before the popup sees the block, so it can serve both the opening check and the one after
  // Reset. It includes the hook and is therefore more than kMass alone.
  const double opened = total(*block);
  popup->setCurrentEquipmentShell(shell);
  ASSERT_EQ(popup->rows().size(), 2u);
  EXPECT_FALSE(popup->records()[0]["def"].toBool());
  EXPECT_NEAR(popup->records()[1]["slider"]["value"].toNumber(), opened, 1e-9);
  EXPECT_NEAR(total(*block), opened, 1e-9) << "opening changed nothing";
  EXPECT_NEAR(block->body()->mass(), mech::HookWood::kMass, 1e-9);

  Value top = Value::object();
  top["label"] = popup->records()[0]["info"];
  // The side row reports a bool in this field, while the mass row below reports grams.
  top["num"] = true;
  report(*popup, 0, Event::CHANGE, top);
  EXPECT_TRUE(block->isTop());

  Value mass = Value::object();
  mass["label"] = popup->records()[1]["textLeft"];
  mass["num"] = 100.0;
  report(*popup, 1, Event::CHANGE, mass);
  // The areas are taken from the live bodies. If the block had nine times the hook's area, 100 g
  // would split into 90 g and 10 g.
  const double a = mech::BodyRowRecords::areaOf(*block->body()), h = mech::BodyRowRecords::areaOf(*block->gou->body());
  EXPECT_NEAR(total(*block), 100, 1e-9);
  EXPECT_NEAR(block->body()->mass(), 100 * a / (a + h), 1e-9);

  popup->resetButton()->dispatchEventWith(Event::TRIGGERED);
  EXPECT_FALSE(block->isTop());
  // Only the sum is compared here, not how it is split between block and hook.
  EXPECT_NEAR(total(*block), opened, 1e-6) << "back to the mass shown when opened";
}

}  // namespace
