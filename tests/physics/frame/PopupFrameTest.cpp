/*
 * Checks the popup frame from the single window up to the mediator that opens them. The first
 * tests build popups directly and look at their sizes, buttons and callbacks; the middle one
 * follows the shared list in ModalLayers, which decides the order of the open windows and whether
 * the lower layer takes touches. The last two register popup makers with the mediator and send it
 * notifications, where the current user record and login flag choose which popup opens and what it
 * shows.
 */
#include "physics/data/AppStr.h"
#include "physics/data/UserData.h"
#include "physics/frame/FrameFixture.h"
#include "physics/mediator/PopupViewMediator.h"
#include "physics/view/alert/AlertViewCommand.h"
#include "physics/view/popup_view/ISettingPopup.h"
#include "physics/view/popup_view/SmallPopupViewAbstract.h"

using namespace physics;

namespace {
// A popup that counts its refresh steps and keeps a typed text.
class CountingPopup : public PopupViewAbstract {
 public:
  // Clearing the text makes a refresh visible: if typed survives a second opening, knockDoor was
  // not called.
  void knockDoor(const platform::core::Value&) override {
    ++refreshes;
    typed.clear();
  }
  int refreshes = 0;
  std::string typed;
};

// Offers two plain shapes as the account buttons. The mediator reaches them through ISettingPopup,
// and the test reads back the visibility it gave them.
class SettingsPopup : public PopupViewAbstract, public ISettingPopup {
 public:
  std::shared_ptr<platform::display::DisplayObject> changePasswordButton() override { return change; }
  std::shared_ptr<platform::display::DisplayObject> logOutButton() override { return logOut; }
  std::shared_ptr<platform::display::Quad> change = platform::display::Quad::create(10, 10);
  std::shared_ptr<platform::display::Quad> logOut = platform::display::Quad::create(10, 10);
};

class PopupFrameTest : public FrameFixture {};
}  // namespace

TEST_F(PopupFrameTest, ASmallBodySetBeforeBuildingGivesItsSizeBodyAndClip) {
  auto popup = PopupViewAbstract::make<SmallPopupViewAbstract>();
  EXPECT_DOUBLE_EQ(popup->bgW, 750);
  // The height is the body's 530 plus the title bar's 111, so 641 in all.
  EXPECT_DOUBLE_EQ(popup->bgH, 530 + 111);
  EXPECT_DOUBLE_EQ(popup->titleBarHeight(), 111);
  EXPECT_DOUBLE_EQ(popup->bodyScrollContainer->width(), 710);
  EXPECT_DOUBLE_EQ(popup->bodyScrollContainer->height(), 430);
  // The scrolling body starts 28.5 below the title bar, at 139.5.
  EXPECT_DOUBLE_EQ(popup->bodyScrollContainer->y(), 111 + 28.5);
  ASSERT_TRUE(popup->contentDisplayObjectContainer->clipRect());
  EXPECT_DOUBLE_EQ(popup->contentDisplayObjectContainer->clipRect()->width, 719);
  EXPECT_DOUBLE_EQ(popup->alertBackgroundSkinImage()->y(), 111);

  popup->addToDisplayList();
  // The popup is centred across the 2048 wide stage: half of that is 1024, less half of the
  // popup's 750, so x is 649.
  EXPECT_DOUBLE_EQ(popup->x(), 1024 - 375);
  EXPECT_EQ(popup->parent(), top.get());
}

TEST_F(PopupFrameTest, TheRightButtonClosesAfterItsCallbackAlsoWithoutOne) {
  auto popup = PopupViewAbstract::make();
  popup->setRightButtonLabel("关闭");
  EXPECT_TRUE(popup->rightButton()->visible());
  EXPECT_TRUE(popup->rightButton()->touchable());
  bool shownDuringCallback = false;
  // Notes whether the popup still has a parent while the callback runs, which proves that the
  // callback comes before the closing.
  popup->rightButtonTriggeredCallback = [&] { shownDuringCallback = popup->parent() != nullptr; };
  popup->addToDisplayList();
  press(*popup->rightButton());
  EXPECT_TRUE(shownDuringCallback);
  EXPECT_FALSE(popup->parent());

  // With no callback set, the press must still close the popup.
  popup->rightButtonTriggeredCallback = nullptr;
  popup->addToDisplayList();
  press(*popup->rightButton());
  EXPECT_FALSE(popup->parent());
  EXPECT_TRUE(under->touchable());

  popup->setLeftButtonLabel("");
  EXPECT_FALSE(popup->leftButton()->touchable());
  EXPECT_FALSE(popup->leftButton()->visible());
}

TEST_F(PopupFrameTest, TheLowerLayerStaysUntouchableUntilTheLastPopupOrAlertCloses) {
  auto first = PopupViewAbstract::make();
  auto second = PopupViewAbstract::make();
  first->addToDisplayList();
  second->addToDisplayList();
  AlertViewCommand::show(nullptr, "标题", "正文");
  EXPECT_FALSE(under->touchable());
  // The names are listed in the order of opening, alerts and popups together.
  EXPECT_EQ(ModalLayers::openNames(),
            (std::vector<std::string>{"PopupViewAbstract", "PopupViewAbstract", "AlertViewAbstract"}));

  // Closing the second popup must take out that one alone and leave the first where it is.
  second->removeFromDisplayList();
  EXPECT_TRUE(first->parent());
  EXPECT_FALSE(under->touchable()) << "one popup and the alert still stand";
  AlertViewCommand::hide();
  EXPECT_FALSE(under->touchable()) << "the first popup still stands";
  second->removeFromDisplayList();  // not shown: changes nothing
  EXPECT_FALSE(under->touchable());
  first->removeFromDisplayList();
  EXPECT_TRUE(under->touchable());
  // Closing a popup that is not shown still leaves the layer touchable.
  first->removeFromDisplayList();
  AlertViewCommand::hide();
  EXPECT_TRUE(under->touchable());

  // A popup shown again moves to the top unchanged.
  first->addToDisplayList();
  second->addToDisplayList();
  first->addToDisplayList();
  EXPECT_EQ(ModalLayers::getPopupViewAbstractArray().back(), first);
  // Showing the first popup again moved it and added no second entry: the top layer still holds
  // two children.
  EXPECT_EQ(top->numChildren(), 2);
}

TEST_F(PopupFrameTest, TheBackButtonFadesInWhileTheOthersFadeOut) {
  auto popup = PopupViewAbstract::make();
  popup->setLeftButtonLabel("注册");
  popup->setRightButtonLabel("关闭");
  // With false the change is made at once and not as a fade, so the checks can follow without
  // moving time.
  popup->showBackButton(false);
  EXPECT_TRUE(popup->backButton()->visible());
  EXPECT_FALSE(popup->leftButton()->visible());
  EXPECT_FALSE(popup->rightButton()->visible());
  popup->hideBackButton(false);
  EXPECT_FALSE(popup->backButton()->visible());
  EXPECT_TRUE(popup->rightButton()->visible());
  // The alpha must be back at 1 too, or the button would count as visible and still be drawn
  // faint.
  EXPECT_DOUBLE_EQ(popup->rightButton()->alpha(), 1);
}

TEST_F(PopupFrameTest, TheMediatorOpensOnePopupPerKindAndRefreshesOnlyWhenNotShown) {
  // Each maker stores what it builds here, so a null pointer means that the mediator has not asked
  // for that kind yet.
  std::shared_ptr<CountingPopup> login, centre;
  PopupViewMediator::setPopupClass(PopupViewMediator::Kind::Login, [&] {
    login = PopupViewAbstract::make<CountingPopup>();
    return login;
  });
  PopupViewMediator::setPopupClass(PopupViewMediator::Kind::PersonalCenter, [&] {
    centre = PopupViewAbstract::make<CountingPopup>();
    return centre;
  });
  auto& bus = PhysicsFacade::getInstance();
  bus.registerMediator(std::make_shared<PopupViewMediator>());
  auto stats = record({AppStr::SEND_STATS, AppStr::QUICK_LOGIN_COMMAND});

  // The login flag picks the popup: logged out, the same notification opens the login popup and
  // not the personal centre.
  UserData::setLogin(false);
  bus.sendNotification("showLoginPanel");
  ASSERT_TRUE(login);
  EXPECT_EQ(login->refreshes, 1);
  login->typed = "typed";
  // Another popup goes on top, so the next request has something to lift the login popup above.
  auto other = PopupViewAbstract::make();
  other->addToDisplayList();
  bus.sendNotification("showLoginPanel");  // already shown: to the top, no refresh
  EXPECT_EQ(login->refreshes, 1);
  EXPECT_EQ(login->typed, "typed");
  EXPECT_EQ(ModalLayers::getPopupViewAbstractArray().back(), login);
  // Both requests are counted, the second too, although it built and refreshed nothing.
  ASSERT_EQ(stats->notes.size(), 2u);
  EXPECT_EQ(stats->notes[0].getBody().value()["label"].asString(), "头像按钮");

  // A logged-in account: the personal centre, unless the body is true.
  auto account = std::make_shared<UserData>();
  account->email = "user@example.org";
  UserData::setInstance(account);
  UserData::setLogin(true);
  // Taken off first, so that the check for no parent below shows the login popup was not opened
  // again for a logged-in account.
  login->removeFromDisplayList();
  bus.sendNotification("showLoginPanel");
  ASSERT_TRUE(centre);
  EXPECT_TRUE(centre->parent());
  EXPECT_FALSE(login->parent());
  bus.sendNotification("showLoginPanel", true);
  EXPECT_TRUE(login->parent());
  // The popup was off the display, so it was refreshed again. The count of 2 also shows that the
  // mediator kept the first popup, as a newly built one would stand at 1.
  EXPECT_EQ(login->refreshes, 2);

  bus.sendNotification("showSelectLoginNotification");
  EXPECT_EQ(stats->sentNames().back(), AppStr::QUICK_LOGIN_COMMAND);
}

TEST_F(PopupFrameTest, TheGuestsSettingsShowNeitherAccountButton) {
  std::shared_ptr<SettingsPopup> settings;
  PopupViewMediator::setPopupClass(PopupViewMediator::Kind::Setting, [&] {
    settings = PopupViewAbstract::make<SettingsPopup>();
    return settings;
  });
  auto& bus = PhysicsFacade::getInstance();
  bus.registerMediator(std::make_shared<PopupViewMediator>());
  auto stats = record({AppStr::SEND_STATS});

  // The guest is logged in and yet has no email, so the login flag alone cannot decide whether the
  // account buttons show.
  UserData::setInstance(UserData::guest());  // no email: the guest
  UserData::setLogin(true);
  bus.sendNotification(AppStr::SET_BUTTON_CLICK_COMMAND);
  ASSERT_TRUE(settings);
  EXPECT_FALSE(settings->change->visible());
  EXPECT_FALSE(settings->logOut->visible());
  // The label of the statistics entry follows the login flag, which is true for the guest as well.
  EXPECT_EQ(stats->notes.back().getBody().value()["label"].asString(), "设置_已登录");

  auto account = std::make_shared<UserData>();
  account->email = "user@example.org";
  // Only the record changes here. The popup stays open, so the next press must set both buttons
  // anew from the current record.
  UserData::setInstance(account);
  bus.sendNotification(AppStr::SET_BUTTON_CLICK_COMMAND);  // shown already: still set
  EXPECT_TRUE(settings->change->visible());
  EXPECT_TRUE(settings->logOut->visible());

  // A kind with no popup class registered opens nothing and still counts the press.
  bus.sendNotification(PopupViewMediator::NOTES_BUTTON);
  EXPECT_EQ(stats->notes.back().getBody().value()["label"].asString(), "保存");
}
