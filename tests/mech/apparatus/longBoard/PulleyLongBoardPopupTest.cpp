// The pulley board on a real bench: its popup's smooth switch, and deleting
// the board, which takes its two hooks' shells along.

#include <gtest/gtest.h>

#include "mech/event/GroupListEvent.h"
#include "mech/popup/PopupFixture.h"
#include "mech/apparatus/longBoard/PLHock.h"
#include "mech/apparatus/longBoard/PulleyLongBoard.h"
#include "mech/apparatus/longBoard/PulleyLongBoardPopup.h"
#include "physics/view/equipment/BenchScene.h"

namespace {

using platform::core::Value;
using platform::display::Event;

// Each test gets a bench from the fixture, puts a real board on it and checks the board's own
// state as well as what the popup or the container shows.
class PulleyLongBoardPopupTest : public popup_test::PopupFixture {
 protected:
  std::shared_ptr<physics::EquipmentShell> place(const std::shared_ptr<mech::MechanicsBase>& item) {
    physics::BenchScene::AddOptions o;
    o.footholdGlobalPoint = platform::display::Point{1024, 500};
    o.isCreateNew = true;
    auto shell = physics::BenchScene::addEquipmentShell(*bench, item, o);
    tick(0);
    return shell;
  }
  // Looks only at the container's direct children and tells a hook by its shell's component, so a
  // hook counts only while it has a shell of its own on the bench.
  int hookShells() const {
    int n = 0;
    for (auto& shell : bench->equipmentContainer->children())
      if (auto* s = dynamic_cast<physics::EquipmentShell*>(shell.get()))
        if (std::dynamic_pointer_cast<mech::PLHock>(s->component())) ++n;
    return n;
  }
};

TEST_F(PulleyLongBoardPopupTest, SwitchActsOnlyOnTheUsersChangeAndResetMakesItRough) {
  auto popup = mech::PulleyLongBoardPopup::create();
  stage->addChild(popup);
  auto board = mech::PulleyLongBoard::create();
  auto shell = place(board);
  popup->setCurrentEquipmentShell(shell);
  ASSERT_EQ(popup->rows().size(), 1u);
  EXPECT_EQ(popup->records()[0]["info"].toString(), mech::BodyRowRecords::text("smooth_face"));
  EXPECT_FALSE(popup->records()[0]["def"].toBool());
  EXPECT_FALSE(board->isSmooth) << "opening changed nothing";

  // Plays the user's switch: label repeats the row's info text to name the row, num carries the
  // new state, and the event goes to the row's parent.
  Value change = Value::object();
  change["label"] = popup->records()[0]["info"];
  change["num"] = true;
  auto* row = dynamic_cast<platform::display::DisplayObject*>(popup->rows()[0].get());
  mech::GroupListEvent e(Event::CHANGE, false, platform::core::Body(change));
  row->parent()->dispatchEvent(e);
  EXPECT_TRUE(board->isSmooth);
  // The flag alone would not show that the surface changed, so the shape's material is read too: 0
  // when smooth, 0.45 after the reset.
  EXPECT_DOUBLE_EQ(board->body()->shapes().front()->material().rollingFriction, 0);
  // Opened again: shows smooth and leaves it so.
  popup->setCurrentEquipmentShell(shell);
  EXPECT_TRUE(popup->records()[0]["def"].toBool());
  EXPECT_TRUE(board->isSmooth);

  popup->resetButton()->dispatchEventWith(Event::TRIGGERED);
  EXPECT_FALSE(board->isSmooth);
  EXPECT_DOUBLE_EQ(board->body()->shapes().front()->material().rollingFriction, 0.45);
}

TEST_F(PulleyLongBoardPopupTest, DeletingTheBoardTakesItsHooksAlong) {
  auto board = mech::PulleyLongBoard::create();
  place(board);
  EXPECT_EQ(hookShells(), 2);
  // Fetched before the deletion, so the hook can still be asked about its body once the board is
  // gone.
  auto hook = board->carHock();
  ASSERT_TRUE(hook && hook->body() && hook->body()->world());
  physics::BenchScene::deleteEquipment(*bench, board, false);
  tick(0);
  EXPECT_EQ(hookShells(), 0);
  // Holds whether the hook has dropped its body or keeps one that has left the world.
  EXPECT_FALSE(hook->body() && hook->body()->world());
}

}  // namespace
