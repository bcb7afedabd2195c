// The popup base: rows made from records in order, the label alignment, the
// three button arrangements, the reload with and without change handling
// and its "reset" on the item, Copy and Delete, the material writers, and a
// double tap on the bench opening the popup (or the stand-in) in a callout.
#include <gtest/gtest.h>

#include "PopupFixture.h"
#include "mech/event/ResetEvent.h"
#include "mech/popup/ItemSlider.h"
#include "mech/popup/ItemStRotation.h"
#include "mech/popup/ItemToggle.h"
#include "mech/apparatus/longBoard/QxCar.h"
#include "mech/popup/StandInMechanicPopup.h"
#include "physics/PhysicsBridge.h"
#include "physics/view/equipment/BenchScene.h"

namespace popup_test {
namespace {

using mech::MechanicPopupBase;

// A box whose popup is the test popup.
class TestBox : public mech::Box {
 public:
  static std::shared_ptr<TestBox> make(std::string popup = kTestPopup) {
    auto b = std::shared_ptr<TestBox>(new TestBox());
    b->popup_ = std::move(popup);
    return b;
  }
  std::string getPropertySetClassName() const override { return popup_; }
  std::string popup_;

 protected:
  TestBox() : Box(0, 0, 100, 60) {
    // Something to touch: the box's outline, centred on its position.
    auto face = platform::display::Quad::create(100, 60, 0x8899AA);
    face->setX(-50);
    face->setY(-30);
    addChild(face);
  }
};

class MechanicPopupBaseTest : public PopupFixture {
 protected:
  std::shared_ptr<physics::EquipmentShell> putBox(const std::shared_ptr<platform::display::DisplayObject>& box,
                                                  double x, double y) {
    physics::BenchScene::AddOptions o;
    o.footholdGlobalPoint = platform::display::Point{x, y};
    o.isCreateNew = true;
    return physics::BenchScene::addEquipmentShell(*bench, box, o);
  }
};

TEST_F(MechanicPopupBaseTest, RowsStandInRecordOrderAboveTheButtonsAndTheirLabelsAlign) {
  auto popup = popupOnStage();
  ASSERT_EQ(popup->rows().size(), 3u);
  EXPECT_TRUE(dynamic_cast<mech::ItemSlider*>(popup->rows()[0].get()));
  EXPECT_TRUE(dynamic_cast<mech::ItemToggle*>(popup->rows()[1].get()));
  EXPECT_TRUE(dynamic_cast<mech::ItemStRotation*>(popup->rows()[2].get()));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(popup->getItemIndex(&popup->rows()[i]->popView()), i);
  EXPECT_EQ(popup->getItemIndex(popup->buttonRow().get()), 3);

  auto* slider = static_cast<mech::ItemSlider*>(popup->rows()[0].get());
  auto* rotation = static_cast<mech::ItemStRotation*>(popup->rows()[2].get());
  const double widest = std::max(slider->left()->width(), rotation->label()->width());
  EXPECT_GT(widest, 0);
  EXPECT_DOUBLE_EQ(slider->leftWidth(), widest);
  EXPECT_DOUBLE_EQ(rotation->leftWidth(), widest);
  EXPECT_DOUBLE_EQ(popup->rows()[1]->leftWidth(), 0);  // the switch keeps its own width
  // The controls of the aligned rows begin at one x.
  EXPECT_DOUBLE_EQ(slider->left()->getBounds(nullptr).right(), rotation->label()->getBounds(nullptr).right());
}

TEST_F(MechanicPopupBaseTest, ARecordOfNoKnownTypeLeavesItsPlaceEmptySoLaterRowsKeepTheirRecords) {
  TestPopup::withUnknown = true;
  auto popup = popupOnStage();
  ASSERT_EQ(popup->rows().size(), 4u);
  EXPECT_FALSE(popup->rows()[1]);
  popup->dp[2]["def"] = true;  // the switch, now the third record
  popup->update(true);
  ASSERT_EQ(popup->heard.size(), 1u);
  EXPECT_EQ(popup->heard[0]["label"].toString(), "受力分析");
  EXPECT_TRUE(static_cast<mech::ItemToggle*>(popup->rows()[2].get())->toggle()->isSelected());
}

TEST_F(MechanicPopupBaseTest, ButtonsCaptionedFromTheLanguageTextsAndArrangedByTheFlags) {
  EXPECT_EQ(MechanicPopupBase::captionOf("删除"), "删 除");
  EXPECT_EQ(MechanicPopupBase::captionOf("Reset"), "Reset");

  // Reset and Delete: (popup width − their widths) × 0.7 apart, centred.
  auto two = popupOnStage();
  EXPECT_FALSE(two->copyButton());
  ASSERT_TRUE(two->buttonRow());
  auto reset = two->resetButton()->getBounds(nullptr), del = two->deleteButton()->getBounds(nullptr);
  auto box = two->getBounds(nullptr);
  EXPECT_NEAR(del.x - reset.right(), (box.width - reset.width - del.width) * 0.7, 1e-6);
  EXPECT_NEAR(reset.x - box.x, box.right() - del.right(), 1e-6);
  auto shown = [](const platform::ui::Button& b) {
    auto* label = dynamic_cast<platform::ui::Label*>(b.currentIcon().get());
    return label ? label->text() : std::string("?");
  };
  EXPECT_EQ(shown(*two->resetButton()), "重 置");
  EXPECT_EQ(shown(*two->deleteButton()), "删 除");

  // With Copy: three buttons 200 apart.
  TestPopup::withCopy = true;
  auto three = popupOnStage();
  ASSERT_TRUE(three->copyButton());
  auto r = three->resetButton()->getBounds(nullptr), c = three->copyButton()->getBounds(nullptr),
       d = three->deleteButton()->getBounds(nullptr);
  EXPECT_NEAR(c.x - r.right(), 200, 1e-6);
  EXPECT_NEAR(d.x - c.right(), 200, 1e-6);
  EXPECT_EQ(shown(*three->copyButton()), "复 制");

  // Delete only: no rows, no button row, Delete alone once Reset is taken away.
  TestPopup::withCopy = false;
  TestPopup::deleteOnly = true;
  auto only = popupOnStage();
  only->removeItem(only->resetButton().get());
  only->validate();
  EXPECT_FALSE(only->buttonRow());
  EXPECT_EQ(only->numItems(), 1);
  EXPECT_EQ(only->getItemAt(0), only->deleteButton());
}

TEST_F(MechanicPopupBaseTest, AQuietReloadOnlyShowsAndAReloadWithChangesEchoesOnlyWhatChanged) {
  auto popup = popupOnStage();
  EXPECT_TRUE(popup->heard.empty());

  auto box = TestBox::make();
  auto shell = putBox(box, 600, 600);
  popup->setCurrentEquipmentShell(shell);
  int resets = 0;
  box->addEventListener(mech::ResetEvent::RESET, [&](Event&) { ++resets; });
  auto* slider = static_cast<mech::ItemSlider*>(popup->rows()[0].get());
  auto* toggle = static_cast<mech::ItemToggle*>(popup->rows()[1].get());

  popup->update();  // nothing changed: no echo, still the "reset" on the item
  EXPECT_TRUE(popup->heard.empty());
  EXPECT_EQ(resets, 1);

  // Quiet: the rows show the records, a value beyond the slider's range at
  // its end, and nothing reaches the popup to be written back.
  popup->dp[0]["slider"]["value"] = 25;
  popup->dp[1]["def"] = true;
  popup->dp[2]["slider"]["springRotation"] = 2;
  popup->update(false);
  EXPECT_TRUE(popup->heard.empty());
  EXPECT_DOUBLE_EQ(slider->slider()->value(), 20);
  EXPECT_TRUE(toggle->toggle()->isSelected());
  EXPECT_EQ(static_cast<mech::ItemStRotation*>(popup->rows()[2].get())->chosen(), 2);
  EXPECT_TRUE(popup->handChanging());
  EXPECT_EQ(resets, 2);

  // With changes handled: the slider and the switch report, the rotation row reloads silently.
  popup->dp[0]["slider"]["value"] = 2.5;
  popup->dp[1]["def"] = false;
  popup->dp[2]["slider"]["springRotation"] = 1;
  popup->update(true);
  ASSERT_EQ(popup->heard.size(), 2u);
  EXPECT_EQ(popup->heard[0]["label"].toString(), "密度");
  EXPECT_DOUBLE_EQ(popup->heard[0]["num"].toNumber(), 2.5);
  EXPECT_EQ(popup->heard[1]["label"].toString(), "受力分析");
  EXPECT_EQ(popup->heard[1]["num"], Value(false));
  EXPECT_EQ(popup->handChangeSeen, (std::vector<bool>{true, true}));
  EXPECT_EQ(resets, 3);

  // A quiet reload started from a handler passes nothing on, and the rest of
  // the outer reload still runs with changes handled.
  popup->heard.clear();
  popup->handChangeSeen.clear();
  popup->dp[0]["slider"]["value"] = 3;
  popup->onNextChange = [&] {
    popup->dp[1]["def"] = true;
    popup->update(false);  // shows the switch on, quietly
    popup->dp[1]["def"] = false;  // met by the rest of the outer reload
  };
  popup->update(true);
  ASSERT_EQ(popup->heard.size(), 2u);
  EXPECT_EQ(popup->heard[1]["label"].toString(), "受力分析");
  EXPECT_EQ(popup->handChangeSeen, (std::vector<bool>{true, true}));
  EXPECT_FALSE(toggle->toggle()->isSelected());
  EXPECT_EQ(resets, 5);
}

TEST_F(MechanicPopupBaseTest, CopySendsTheEditedBodyAndDeleteRemovesItsItemWithASnapshot) {
  TestPopup::withCopy = true;
  auto popup = popupOnStage();
  auto box = TestBox::make();
  auto shell = putBox(box, 600, 600);
  popup->setCurrentEquipmentShell(shell);
  EXPECT_EQ(popup->editedBody(), box->body());
  EXPECT_NEAR(popup->area(), 100 * 60, 1e-6);

  popup->copyButton()->dispatchEventWith(Event::TRIGGERED);
  ASSERT_EQ(journal->names, (std::vector<std::string>{"copyBodyCommand"}));
  EXPECT_EQ(journal->bodies[0].object<platform::phys::Body>(), box->body());

  popup->setBodyDensity(2.5);
  popup->setElasticity(0.3);
  for (auto& s : box->body()->shapes()) {
    EXPECT_DOUBLE_EQ(s->material().density, 2.5);
    EXPECT_DOUBLE_EQ(s->material().elasticity, 0.3);
  }

  const auto snapshots = recorder->count(physics::AppStr::UNDO_RESTORE_COMMAND);
  popup->deleteButton()->dispatchEventWith(Event::TRIGGERED);
  EXPECT_EQ(journal->names.back(), physics::AppStr::DEL_ONE_EQUIPMENT);
  EXPECT_EQ(journal->types.back(), "saveData");
  EXPECT_EQ(shellCount(), 0u);
  EXPECT_EQ(recorder->count(physics::AppStr::UNDO_RESTORE_COMMAND), snapshots + 1);

  // Without an item: Reset still reloads, Copy sends no body, nothing fails.
  popup->setCurrentEquipmentShell(nullptr);
  EXPECT_FALSE(popup->editedBody());
  EXPECT_DOUBLE_EQ(popup->area(), 0);
  popup->resetButton()->dispatchEventWith(Event::TRIGGERED);
  EXPECT_EQ(popup->resets, 1);
}

TEST_F(MechanicPopupBaseTest, ADoubleTapOpensTheItemsPopupInACalloutAndAnUnknownClassGetsTheStandIn) {
  auto box = TestBox::make();
  putBox(box, 600, 600);
  auto at = centre(*box);
  touch(TouchPhase::Began, at.x, at.y);
  touch(TouchPhase::Ended, at.x, at.y);
  tick(50);
  touch(TouchPhase::Began, at.x, at.y);
  touch(TouchPhase::Ended, at.x, at.y);
  tick(0);
  auto callout = mediator->callout();
  ASSERT_TRUE(callout);
  auto popup = std::dynamic_pointer_cast<TestPopup>(callout->content());
  ASSERT_TRUE(popup);
  EXPECT_TRUE(callout->isOpen());
  EXPECT_EQ(popup->callout(), callout);
  EXPECT_EQ(popup->editedBody(), box->body());
  EXPECT_EQ(popup->rows().size(), 3u);

  // A class no popup serves: the stand-in is a popup base with Reset, Copy and Delete.
  mech::StandInMechanicPopup::registerPopupClass();
  auto other = TestBox::make("cn.com.mirelo.test::NoSuchPopup");
  auto shell = putBox(other, 1200, 600);
  physics::PhysicsFacade::getInstance().sendNotification(physics::AppStr::SHOW_COMMON_PROPERTYSET,
                                                         platform::core::Body(shell));
  tick(0);
  auto standIn = std::dynamic_pointer_cast<mech::StandInMechanicPopup>(mediator->callout()->content());
  ASSERT_TRUE(standIn);
  EXPECT_TRUE(standIn->rows().empty());
  EXPECT_TRUE(standIn->resetButton() && standIn->copyButton() && standIn->deleteButton());
  EXPECT_TRUE(standIn->copyButton()->visible());
  EXPECT_FALSE(callout->isOpen());

  // A trolley is its cart and wheels: a copy of the cart's record alone would
  // be a box without wheels, so Copy is not offered, nor does a copy happen.
  auto car = mech::QxCar::create();
  auto carShell = putBox(car, 900, 900);
  physics::PhysicsFacade::getInstance().sendNotification(physics::AppStr::SHOW_COMMON_PROPERTYSET,
                                                         platform::core::Body(carShell));
  tick(0);
  auto carPopup = std::dynamic_pointer_cast<mech::StandInMechanicPopup>(mediator->callout()->content());
  ASSERT_TRUE(carPopup);
  ASSERT_GT(car->allBody().size(), 1u);
  EXPECT_FALSE(carPopup->copyButton()->visible());
  const auto before = physics::PhysicsBridge::getEquipmentShellConatiner()->numChildren();
  physics::PhysicsFacade::getInstance().sendNotification("copyBodyCommand", platform::core::Body(car->body()));
  EXPECT_EQ(physics::PhysicsBridge::getEquipmentShellConatiner()->numChildren(), before);
}

}  // namespace
}  // namespace popup_test
