// The trolley's, the long board's and the slope's popups: opening changes
// nothing, each row acts at once, Reset, and the values a popup sets
// survive the apparatus's record (undo, files).

#include <gtest/gtest.h>

#include <cmath>

#include "mech/base/WoodViewInterface.h"
#include "mech/event/GroupListEvent.h"
#include "mech/popup/PopupFixture.h"
#include "mech/apparatus/longBoard/LongBoard.h"
#include "mech/apparatus/longBoard/QxCar.h"
#include "mech/apparatus/slope/WoodSlopesPlane.h"
#include "mech/popup/BodyRowRecords.h"
#include "mech/apparatus/longBoard/LongBoardPopup.h"
#include "mech/apparatus/longBoard/QxCarPopup.h"
#include "mech/popup/WoodSlopesPlanePopup.h"
#include "physics/view/equipment/BenchScene.h"

namespace {

using platform::core::Value;
using platform::display::DisplayObject;
using platform::display::Event;
using R = mech::BodyRowRecords;

// Opens each popup on a real item on the bench, sends it the reports its rows would send, and
// reads the result from the bodies' materials and masses. The popup's records are read as well,
// since they hold what the rows show. Records also serve as the undo path: an item is saved,
// removed and built again from its data. An item has to be placed, and the popup given its shell,
// before a row can report anything.
class BoardPopupsTest : public popup_test::PopupFixture {
 protected:
  std::shared_ptr<physics::EquipmentShell> place(const std::shared_ptr<mech::MechanicsBase>& item,
                                                 double y = 500) {
    physics::BenchScene::AddOptions o;
    o.footholdGlobalPoint = platform::display::Point{1024, y};
    o.isCreateNew = true;
    auto shell = physics::BenchScene::addEquipmentShell(*bench, item, o);
    tick(0);
    return shell;
  }
  // A row's report as the row sends it on its parent.
  static void report(const mech::MechanicPopupBase& popup, std::size_t row, const char* type, Value data) {
    // The event goes out on the row's parent, so a row that has not been added to a list has
    // nothing to send on. The fatal check leaves this helper alone, and the test itself runs on.
    auto* o = dynamic_cast<DisplayObject*>(popup.rows()[row].get());
    ASSERT_TRUE(o && o->parent());
    mech::GroupListEvent e(type, false, platform::core::Body(std::move(data)));
    o->parent()->dispatchEvent(e);
  }
  // Sliders and switches share the CHANGE type, so the label in the data is what tells one row
  // from another. It is read from the record to match whatever the language text is.
  static void slide(const mech::MechanicPopupBase& popup, std::size_t row, double value) {
    Value d = Value::object();
    d["label"] = popup.records()[row]["textLeft"];
    d["num"] = value;
    report(popup, row, Event::CHANGE, d);
  }
  static void choose(const mech::MechanicPopupBase& popup, int index) {
    Value d = Value::object();
    d["label"] = popup.records()[mech::WoodSlopesPlanePopup::SURFACE]["textLeft"];
    d["selected"] = index;
    report(popup, mech::WoodSlopesPlanePopup::SURFACE, mech::GroupListEvent::WOODSLOPES_PLANE_LIST, d);
  }
  // A switch keeps its label under "info" rather than "textLeft", and sends its state as a boolean
  // in the same "num" field a slider uses for its number.
  static void switchTo(const mech::MechanicPopupBase& popup, std::size_t row, bool on) {
    Value d = Value::object();
    d["label"] = popup.records()[row]["info"];
    d["num"] = on;
    report(popup, row, Event::CHANGE, d);
  }
  static void expectFrictions(const platform::phys::Body& body, double dynamic, double stat, double rolling) {
    // Every shape is checked, so a change that reached just the first shape of a compound body
    // would fail.
    for (auto& s : body.shapes()) {
      EXPECT_NEAR(s->material().dynamicFriction, dynamic, 1e-9);
      EXPECT_NEAR(s->material().staticFriction, stat, 1e-9);
      EXPECT_NEAR(s->material().rollingFriction, rolling, 1e-9);
    }
  }
  // The friction row shows what a wooden block slides with on surface friction f.
  static double block(double f) { return std::sqrt(mech::WoodViewInterface::kBlockDynamicFriction * f); }
  static double shown(const mech::MechanicPopupBase& popup, std::size_t row) {
    return popup.records()[row]["slider"]["value"].toNumber();
  }
  // The item rebuilt from its record, as an undo does.
  template <class T>
  std::shared_ptr<T> rebuilt(const std::shared_ptr<T>& item) {
    // The record has to be taken while the item is still on the bench; the deletion comes after
    // it.
    auto record = item->getData();
    physics::BenchScene::deleteEquipment(*bench, item, false);
    tick(0);
    return restored<T>(record);
  }
  // An item made from a record as the bench does: a shell, then the record.
  template <class T>
  std::shared_ptr<T> restored(const Value& record) {
    auto copy = T::create();
    auto shell = physics::EquipmentShell::create();
    shell->setComponent(copy);
    shell->addChild(copy);
    bench->equipmentContainer->addChild(shell);
    // The shell is already on the bench when the record is applied, the same order in which the
    // item would be restored there.
    copy->setData(record);
    tick(0);
    return copy;
  }
};

TEST_F(BoardPopupsTest, LongBoardOpensUnchangedTakesSurfacesAndFrictionAndResetKeepsTheCover) {
  auto popup = mech::LongBoardPopup::create();
  stage->addChild(popup);
  auto board = mech::LongBoard::create();
  auto shell = place(board);
  popup->setCurrentEquipmentShell(shell);
  ASSERT_EQ(popup->rows().size(), 3u);
  // As built, static friction is twice the dynamic and rolling is 0.45. Any edit through the popup
  // replaces this with static at half and rolling equal to dynamic, so an opening that wrote its
  // values back would show up here.
  expectFrictions(*board->body(), 1, 2, 0.45);  // a new board, opened: as built
  EXPECT_DOUBLE_EQ(shown(*popup, 0), block(1)) << "what a wooden block slides with on it";

  // The covers are taken out of order and end on 2, which the mode checks further down rely on.
  // Each cover's friction f becomes dynamic f, static f/2 and rolling f, so cover 3 gives 2, 1 and
  // 2.
  struct Case {
    int index;
    double f;
  } cases[] = {{1, 0.5}, {3, 2}, {2, 1.5}};
  for (auto& c : cases) {
    choose(*popup, c.index);
    EXPECT_EQ(board->mode(), c.index);
    expectFrictions(*board->body(), c.f, c.f / 2, c.f);
    EXPECT_NEAR(shown(*popup, 0), block(c.f), 1e-12) << "whatever the row showed before";
  }
  // The row works backwards from the block's value v to v² divided by the block's own friction:
  // 0.09 / 0.1 = 0.9, with static at 0.45.
  slide(*popup, 0, 0.3);  // a wooden block slides with 0.3: surface friction 0.9
  EXPECT_EQ(board->mode(), 2) << "a friction value leaves the cover";
  expectFrictions(*board->body(), 0.9, 0.45, 0.9);
  switchTo(*popup, mech::LongBoardPopup::TRACK, true);
  EXPECT_TRUE(board->isOpenTrack());

  popup->setCurrentEquipmentShell(shell);  // opened again: nothing moves
  expectFrictions(*board->body(), 0.9, 0.45, 0.9);
  EXPECT_NEAR(shown(*popup, 0), 0.3, 1e-12);
  EXPECT_TRUE(popup->records()[mech::LongBoardPopup::TRACK]["def"].toBool());

  popup->resetButton()->dispatchEventWith(Event::TRIGGERED);
  EXPECT_EQ(board->mode(), 2) << "Reset keeps the surface";
  // Reset goes to a fixed friction of 1, not to the 0.9 found at the last opening. It follows the
  // popup's own rule, so static is 0.5 and rolling 1 instead of the built 2 and 0.45.
  expectFrictions(*board->body(), 1, 0.5, 1);
  EXPECT_FALSE(board->isOpenTrack());
}

TEST_F(BoardPopupsTest, LongBoardFrictionSurvivesAnUndoOfALaterChangeAndGoesWithItsOwn) {
  auto popup = mech::LongBoardPopup::create();
  stage->addChild(popup);
  auto board = mech::LongBoard::create();
  auto shell = place(board);
  // An undo rebuilds the item from the record the step before saved.
  auto undoTo = [&](const Value& record) {
    // The captured board is replaced by the restored one, so later checks read the new item. The
    // shell and the popup still belong to the first board and are not used after this.
    physics::BenchScene::deleteEquipment(*bench, board, false);
    tick(0);
    board = restored<mech::LongBoard>(record);
  };
  // Taken before the popup is opened, so it holds a board no row has touched.
  const Value asBuilt = board->getData();
  popup->setCurrentEquipmentShell(shell);
  // The slider takes the block's value, about 0.283, for the surface friction of 0.8 wanted here.
  slide(*popup, 0, block(0.8));
  // Saved between the two edits: it must hold the friction and must not hold the track.
  const Value frictionSet = board->getData();
  switchTo(*popup, mech::LongBoardPopup::TRACK, true);  // the later change

  undoTo(frictionSet);
  ASSERT_TRUE(board->body());
  EXPECT_FALSE(board->isOpenTrack()) << "the later change is undone";
  expectFrictions(*board->body(), 0.8, 0.4, 0.8);
  undoTo(asBuilt);
  ASSERT_TRUE(board->body());
  // The built values return in full, including static 2, which the popup's half rule could not
  // produce.
  expectFrictions(*board->body(), 1, 2, 0.45);

  // The saved value is checked and clamped; none, or a bad one, gives the default.
  Value record = frictionSet;
  struct Case {
    Value given;
    double want;
  } cases[] = {{Value(1.2), 1.2}, {Value(7.0), 2}, {Value(-1.0), 0}, {Value("0.8"), 0.45}, {Value(), 0.45}};
  // In-range 1.2 is kept, 7 is cut to 2 and -1 raised to 0. The text "0.8" is not read as a number
  // and falls back to 0.45, the same as a missing value.
  for (auto& c : cases) {
    record["rollingFriction"] = c.given;
    // The key is removed altogether, so this case is a record without the field and not one that
    // holds an undefined value.
    if (c.given.isUndefined()) record.erase("rollingFriction");
    auto copy = restored<mech::LongBoard>(record);
    ASSERT_TRUE(copy->body());
    EXPECT_DOUBLE_EQ(copy->body()->shapes().front()->material().rollingFriction, c.want) << c.want;
  }
}

TEST_F(BoardPopupsTest, SlopeOpensUnchangedAndResetTakesTheCoverOffAndItsFrictionSurvivesAnUndo) {
  auto popup = mech::WoodSlopesPlanePopup::create();
  stage->addChild(popup);
  auto slope = mech::WoodSlopesPlane::create();
  auto shell = place(slope);
  // The slope's own frictions are read before opening and compared afterwards, so the test does
  // not depend on what they are; rolling alone is expected to be 1.
  const double dynamic = slope->body()->shapes().front()->material().dynamicFriction,
               stat = slope->body()->shapes().front()->material().staticFriction;
  popup->setCurrentEquipmentShell(shell);
  ASSERT_EQ(popup->rows().size(), 2u);
  expectFrictions(*slope->body(), dynamic, stat, 1);
  EXPECT_EQ(popup->records()[1]["textLeft"].toString(), R::text("surface_cover"));

  choose(*popup, 3);
  EXPECT_EQ(slope->mode(), 3);
  expectFrictions(*slope->body(), 2, 1, 2);
  // The slope is gone from the bench after this, and the checks move on to the copy.
  auto copy = rebuilt(slope);
  EXPECT_EQ(copy->mode(), 3);
  expectFrictions(*copy->body(), 2, 1, 2);

  // The popup has to be given the copy's own shell, found through its parent, because the first
  // shell went with the deleted slope.
  popup->setCurrentEquipmentShell(copy->parent() ? std::dynamic_pointer_cast<physics::EquipmentShell>(
                                                       copy->parent()->shared_from_this())
                                                 : nullptr);
  EXPECT_EQ(popup->records()[1]["selectedIndex"].toInt(), 3);
  EXPECT_NEAR(shown(*popup, 0), block(2), 1e-12);
  popup->resetButton()->dispatchEventWith(Event::TRIGGERED);
  // Unlike the long board, whose cover stays on Reset, the slope goes back to no cover, and the
  // list row has to follow to index 0.
  EXPECT_EQ(copy->mode(), 0);
  for (auto& cover : copy->covers()) EXPECT_FALSE(cover->visible());
  expectFrictions(*copy->body(), 1, 0.5, 1);
  EXPECT_EQ(popup->records()[1]["selectedIndex"].toInt(), 0);
}

TEST_F(BoardPopupsTest, CartMassIsSharedByAreaKeptOnReopeningResetToTheOpenedMassAndSaved) {
  auto popup = mech::QxCarPopup::create();
  stage->addChild(popup);
  auto car = mech::QxCar::create();
  auto shell = place(car);
  // The masses are noted per body before the popup opens, since a redistribution by area could
  // keep the total and still change the parts.
  std::vector<double> built;
  for (auto& b : car->allBody()) built.push_back(b->mass());
  popup->setCurrentEquipmentShell(shell);
  for (std::size_t i = 0; i < built.size(); ++i)
    EXPECT_DOUBLE_EQ(car->allBody()[i]->mass(), built[i]) << "opening changed nothing, body " << i;
  EXPECT_FALSE(car->getData().has("mass")) << "an unedited cart keeps the old record";

  slide(*popup, 0, 300);
  EXPECT_NEAR(R::massOf(car->allBody()), 300, 1e-9);
  const double area = [&] {
    double a = 0;
    for (auto& b : car->allBody()) a += R::areaOf(*b);
    return a;
  }();
  // Each body gets the share of the total that its area has of the whole: one with a tenth of the
  // area would weigh 30 of the 300.
  for (auto& b : car->allBody()) EXPECT_NEAR(b->mass(), 300 * R::areaOf(*b) / area, 1e-9);

  // Opening again makes the present 300 the mass Reset returns to. The slide to 400 that follows
  // is therefore undone to 300 and not to the mass the cart was built with.
  popup->setCurrentEquipmentShell(shell);
  EXPECT_NEAR(R::massOf(car->allBody()), 300, 1e-9);
  slide(*popup, 0, 400);
  popup->resetButton()->dispatchEventWith(Event::TRIGGERED);
  EXPECT_NEAR(R::massOf(car->allBody()), 300, 1e-9) << "the mass it had when opened";

  auto copy = rebuilt(car);
  EXPECT_NEAR(R::massOf(copy->allBody()), 300, 1e-9) << "kept by the record";
  // A hostile record is clamped to the range.
  auto record = copy->getData();
  // The range is 50 to 500, so a billion becomes 500 and -3 becomes 50.
  for (auto [given, want] : {std::pair{1e9, 500.0}, {-3.0, 50.0}}) {
    record["mass"] = given;
    auto again = restored<mech::QxCar>(record);
    EXPECT_NEAR(R::massOf(again->allBody()), want, 1e-9) << given;
  }
}

}  // namespace
