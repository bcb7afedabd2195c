/*
 * Drives the header bar and its mediator through login, failure, logout and sound changes, mostly
 * by sending notifications as the rest of the program would. Each test starts the header itself,
 * after the fixture has registered the user and sound proxies and the popup mediator. Results are
 * read in three places: the current user record and login flag, the labels and icons of the view,
 * and the notifications caught by a recorder. The record, the login flag and the open alert are
 * reached through static calls, so every step in a test builds on the state left by the one before
 * it.
 */
#include "physics/data/AppStr.h"
#include "physics/data/UserData.h"
#include "physics/frame/FrameFixture.h"
#include "physics/media/SoundChannelProxy.h"
#include "physics/mediator/HeaderMediator.h"
#include "physics/mediator/PopupViewMediator.h"
#include "physics/model/Locale.h"
#include "physics/model/UserDataProxy.h"
#include "physics/view/alert/AlertIconAssets.h"
#include "physics/view/alert/AlertViewCommand.h"
#include "platform/display/Image.h"

using namespace physics;
using platform::core::Value;

namespace {
// A bare popup that only counts its knockDoor calls. Whether it is open is read from its parent.
class LoginPopup : public PopupViewAbstract {
 public:
  void knockDoor(const Value&) override { ++opened; }
  int opened = 0;
};

class HeaderLoginTest : public FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    auto& bus = PhysicsFacade::getInstance();
    bus.registerProxy(std::make_shared<UserDataProxy>());  // the offline guest
    bus.registerProxy(std::make_shared<SoundChannelProxy>());
    // The maker keeps the popup it builds in login, which stays null until the mediator first
    // needs a login popup. Tests must therefore check login before they use it.
    PopupViewMediator::setPopupClass(PopupViewMediator::Kind::Login, [this] {
      login = PopupViewAbstract::make<LoginPopup>();
      return login;
    });
    bus.registerMediator(std::make_shared<PopupViewMediator>());
  }
  // Kept out of SetUp because starting the header already sends notifications: a test that wants
  // to catch them calls record first.
  std::shared_ptr<HeaderMediator> startHeader() {
    view = HeaderView::create();
    auto mediator = std::make_shared<HeaderMediator>(view);
    PhysicsFacade::getInstance().registerMediator(mediator);
    return mediator;
  }
  // Builds an object value shaped like a server's answer. A key given twice would keep its last
  // value.
  static Value reply(std::initializer_list<std::pair<const char*, Value>> members) {
    Value v = Value::object();
    for (const auto& [k, m] : members) v[k] = m;
    return v;
  }
  std::shared_ptr<HeaderView> view;
  std::shared_ptr<LoginPopup> login;
};
}  // namespace

TEST_F(HeaderLoginTest, StartUpShowsTheStoredGuestAsVisitorAndReportsTheLogin) {
  auto sent = record({AppStr::LOGIN_SUCCESSFULLY, AppStr::ADD_ALIAS, AppStr::SEND_STATS});
  startHeader();
  EXPECT_TRUE(UserData::isLogin());
  const std::string visitor = Locale::getInstance().getProperty("visitor");
  EXPECT_EQ(view->headButton->label(), visitor);
  // The whole list is compared, so a missing, extra or swapped notification fails. It also fixes
  // that index 2 below is the statistics entry.
  EXPECT_EQ(sent->sentNames(),
            (std::vector<std::string>{AppStr::LOGIN_SUCCESSFULLY, AppStr::ADD_ALIAS, AppStr::SEND_STATS}));
  EXPECT_EQ(sent->notes[2].getBody().value()["label"].asString(), "普通");
  EXPECT_FALSE(AlertViewCommand::alertViewAbstract()) << "no spinner waits for an answer nobody sends";
  // The header's height is also published through AppStr, and both must agree.
  EXPECT_DOUBLE_EQ(AppStr::HEADER_VIEW_HEIGHT(), view->headerHeight());
}

TEST_F(HeaderLoginTest, AMergeCopiesOnlyTheRecordsOwnMembersAndTheGuestStaysVisitor) {
  startHeader();
  // Held from before the merge, to show further down that the merge fills this same object and
  // does not put a new one in its place.
  auto record = UserData::getInstance();
  // The gender comes as the text "2" and must end as the number 2. The password is no member of
  // the record, so it must not turn up in it.
  HeaderMediator::mergeUserData(reply({{"userid", 42},
                                       {"nickname", "服务器的名字"},
                                       {"gender", "2"},
                                       {"schoolname", "一中"},
                                       {"password", "secret"},
                                       {"unknown", 1}}));
  EXPECT_EQ(UserData::getInstance(), record);
  EXPECT_EQ(record->userid, 42);
  EXPECT_EQ(record->gender, 2);
  EXPECT_EQ(record->schoolname, "一中");
  EXPECT_EQ(record->nickname, Locale::getInstance().getProperty("visitor"));  // the guest has no email
  EXPECT_FALSE(record->toValue().has("password"));

  // An account keeps the server's nickname; nothing happens without data.
  HeaderMediator::mergeUserData(reply({{"email", "user@example.org"}, {"nickname", "小明"}}));
  // The email came in the same merge, so the record no longer counts as the guest's and the given
  // nickname stands.
  EXPECT_EQ(record->nickname, "小明");
  // An empty value must leave the record as it was, so the nickname from the merge before is still
  // there.
  HeaderMediator::mergeUserData(Value());
  EXPECT_EQ(record->nickname, "小明");
}

TEST_F(HeaderLoginTest, TheAccountLabelAndIconFollowTheRecord) {
  startHeader();
  auto& bus = PhysicsFacade::getInstance();
  bus.sendNotification(
      AppStr::LOGIN_SUCCESSFULLY,
      reply({{"userid", 7}, {"email", "a@b.c"}, {"username", "acc7"}, {"nickname", ""}, {"gender", 0}}));
  EXPECT_EQ(view->headButton->label(), "acc7");  // an empty nickname shows the account name
  auto icon = std::dynamic_pointer_cast<platform::display::Image>(view->headButton->currentIcon());
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->texture(), manager->getTexture(TextureStr::TEXTURE_ATLAS1, "header_lady"));  // gender 0
  // The icon follows the number in the body: gender 0 gave header_lady above, and 1 gives
  // header_man.
  bus.sendNotification("CHANGE_HEADER", 1);
  icon = std::dynamic_pointer_cast<platform::display::Image>(view->headButton->currentIcon());
  EXPECT_EQ(icon->texture(), manager->getTexture(TextureStr::TEXTURE_ATLAS1, "header_man"));

  // A refusal while logged in keeps the account and shows the failure face.
  bus.sendNotification(AppStr::LOGIN_FAILURE, reply({{"errcode", 4}}));
  EXPECT_EQ(view->headButton->label(), "acc7");
  // The same face object is expected, not merely a similar one, so failureFace must hand out one
  // shared instance.
  EXPECT_EQ(AlertViewCommand::promptsAlertView()->bodyDisplayObject(), AlertIconAssets::failureFace());
  EXPECT_EQ(AlertViewCommand::promptsAlertView()->bodyTextField()->text(),
            Locale::getInstance().getErrorCode(4));

  // A late avatar after a logout is dropped. (Without the guest login that
  // follows a logout, which would log the offline guest in again at once.)
  const auto request = view->avatarRequest();
  bus.removeCommand(AppStr::QUICK_LOGIN_COMMAND);
  bus.sendNotification(AppStr::LOGIN_OUT);
  // The request number was read before the logout, so this answer belongs to the account that has
  // gone. The bitmap stays unset and the label stays that of a logged-out bar.
  view->avatarArrived(request, "not even a picture");
  EXPECT_FALSE(view->userIconBitmapData());
  EXPECT_EQ(view->headButton->label(), Locale::getInstance().getProperty("not_logged"));
}

TEST_F(HeaderLoginTest, LogoutRunsItsNineStepsInOrderAndEndsWithTheGuestLogin) {
  startHeader();
  auto& bus = PhysicsFacade::getInstance();
  // The account gets an email, so it is no guest, and userid 9, which the alias check below looks
  // for.
  bus.sendNotification(AppStr::LOGIN_SUCCESSFULLY,
                       reply({{"userid", 9}, {"email", "x@y.z"}, {"platform", 22}}));
  AppStr::IS_LOGIN_BY_OTHER() = true;
  bool benchCleared = false;
  // The logout reaches the bench records only through this callback; the flag shows that it was
  // run.
  HeaderMediator::setBenchRecordsClearer([&] { benchCleared = true; });
  auto other = PopupViewAbstract::make();
  other->addToDisplayList();
  // The body true asks for the login popup even though an account is logged in. With the other
  // popup and the prompt, three things now stand open for the logout to close.
  bus.sendNotification("showLoginPanel", true);
  AlertViewCommand::popUpPrompts("等待", -1);
  auto sent = record({AppStr::REMOVE_ALIAS, AppStr::LOGIN_OUT_BY_OTHER, AppStr::QUICK_LOGIN_COMMAND});
  // The state the logout leaves, before a guest login would log the offline guest in again.
  bus.removeCommand(AppStr::QUICK_LOGIN_COMMAND);

  bus.sendNotification(AppStr::LOGIN_OUT);
  // The recorder still hears the quick login, because removing the command only stops the login
  // from being carried out.
  EXPECT_EQ(sent->sentNames(), (std::vector<std::string>{AppStr::REMOVE_ALIAS, AppStr::LOGIN_OUT_BY_OTHER,
                                                         AppStr::QUICK_LOGIN_COMMAND}));
  // The id is still 9 here although the record ends with userid 0, so the alias must be removed
  // before the record is emptied.
  EXPECT_EQ(sent->notes[0].getBody().value()["id"].toNumber(), 9);
  EXPECT_FALSE(UserData::isLogin());
  EXPECT_FALSE(AlertViewCommand::alertViewAbstract());
  EXPECT_TRUE(ModalLayers::getPopupViewAbstractArray().empty());
  EXPECT_TRUE(under->touchable());
  EXPECT_TRUE(benchCleared);
  EXPECT_FALSE(AppStr::IS_LOGIN_BY_OTHER());
  EXPECT_EQ(UserData::getInstance()->userid, 0) << "no current record is left";

  // The first logout cleared IS_LOGIN_BY_OTHER, so this one must not send LOGIN_OUT_BY_OTHER
  // again. The count runs over the notes of both logouts and stays at 1.
  bus.sendNotification(AppStr::LOGIN_OUT);  // the platform's logout goes out once
  const auto names = sent->sentNames();
  EXPECT_EQ(std::count(names.begin(), names.end(), AppStr::LOGIN_OUT_BY_OTHER), 1);
}

TEST_F(HeaderLoginTest, NotLoggedInPromptsAndOpensTheLoginPopupASecondLater) {
  startHeader();
  auto& bus = PhysicsFacade::getInstance();
  bus.sendNotification(AppStr::NOT_LOGIN_NOTIFICATION);
  EXPECT_EQ(AlertViewCommand::promptsAlertView()->bodyTextField()->text(),
            Locale::getInstance().getProperty("login_first"));
  // Tests both sides of the delay: at 999 ms the popup is not shown, and one more millisecond
  // makes the full 1000 and opens it. The prompt must be gone by then.
  advance(999);
  EXPECT_FALSE(login && login->parent());
  advance(1);
  ASSERT_TRUE(login);
  EXPECT_TRUE(login->parent());
  EXPECT_FALSE(AlertViewCommand::alertViewAbstract());

  // A network error of the auto-login shows the logged-out bar.
  Value request = reply({{"url", "https://server/userapp/userv1/autologin"}, {"msg", "网络错误"}});
  // The url in the body marks this as the autologin request, and its msg becomes the text of the
  // prompt.
  bus.sendNotification(AppStr::REQUEST_IO_ERROR, request);
  EXPECT_EQ(view->headButton->label(), Locale::getInstance().getProperty("not_logged"));
  EXPECT_EQ(AlertViewCommand::promptsAlertView()->bodyTextField()->text(), "网络错误");
}

TEST_F(HeaderLoginTest, TheBarsControlsSendTheirNotificationsAndTheMuteToggleFollowsTheSound) {
  startHeader();
  auto sent = record({AppStr::LOGO_BUTTON_TRIGGERED, AppStr::SHOW_LOGIN_PANEL_NOTIFICATION,
                      AppStr::DO_SOUND_CHANNEL_COMMAND, AppStr::SET_BUTTON_CLICK_COMMAND_PROXY});
  // The body depends on the toggle's selection at the time of the press: true on the first, then
  // false once the selection is flipped.
  press(*view->logoButton());
  view->logoButton()->setSelected(!view->logoButton()->isSelected());  // the flip after "triggered"
  press(*view->logoButton());
  ASSERT_EQ(sent->notes.size(), 2u);
  // The mechanics bench's board starts slid away: the first press brings it.
  EXPECT_TRUE(sent->notes[0].getBody().value().toBool());
  EXPECT_FALSE(sent->notes[1].getBody().value().toBool());

  press(*view->setButton());
  EXPECT_EQ(sent->notes.back().getName(), AppStr::SET_BUTTON_CLICK_COMMAND_PROXY);
  // The button itself travels as the body, as an object and not as a plain value.
  EXPECT_TRUE(sent->notes.back().getBody().object<platform::display::DisplayObject>());

  // Changing the selection is enough to send, without a "triggered" event. Selected means muted,
  // so the body is 0, with "set_mute" as the type.
  view->muteButton()->setSelected(true);  // a press: sound off
  EXPECT_EQ(sent->notes.back().getName(), AppStr::DO_SOUND_CHANNEL_COMMAND);
  EXPECT_EQ(sent->notes.back().getType(), "set_mute");
  EXPECT_EQ(sent->notes.back().getBody().value().toNumber(), 0);

  // Sound switched elsewhere: the toggle shows it and sends nothing more.
  const auto count = sent->notes.size();
  auto sound = PhysicsFacade::getInstance().retrieveProxy<SoundChannelProxy>("soundChannelProxy");
  sound->setMute(false);
  // The header hears this and clears its toggle. As a changed selection normally sends set_mute
  // itself, the count proves that this change does not echo: one more note, not two.
  PhysicsFacade::getInstance().sendNotification(AppStr::DO_SOUND_CHANNEL_COMMAND, 1, "set_mute");
  EXPECT_FALSE(view->muteButton()->isSelected());
  EXPECT_EQ(sent->notes.size(), count + 1);  // only the send above
}
