// The settings popup against the loopback account server: the list as the
// guest and as an account sees it, the feedback form and the password pane.

#include <algorithm>

#include "AccountFixture.h"
#include "physics/data/AppStr.h"
#include "physics/model/Locale.h"
#include "physics/view/alert/AlertViewCommand.h"
#include "physics/view/popup_view/SettingPopup.h"
#include "platform/display/Juggler.h"

using namespace physics;
using platform::core::Value;

namespace {

std::string text(const char* key) { return Locale::getInstance().elementText(key); }

class SettingPopupTest : public AccountFixture {
 protected:
  // The recorder is put on the bus before the popup is created, so nothing the popup announces
  // from its creation on is missed.
  void SetUp() override {
    AccountFixture::SetUp();
    notes = record({AppStr::NOT_LOGIN_NOTIFICATION, AppStr::SHOW_LOGIN_PANEL_NOTIFICATION});
    popup = SettingPopup::create();
  }
  // Installs a whole new user instead of changing the current one. Logged out means id 0 and an
  // empty key, yet the name stays "ada", so a check must not go by the name. The login flag is set
  // apart from the record and has to agree with it.
  static void logIn(bool on) {
    auto user = std::make_shared<UserData>();
    user->userid = on ? 12 : 0;
    user->userkey = on ? "k12" : "";
    user->username = "ada";
    UserData::setInstance(user);
    UserData::setLogin(on);
  }
  // The two account rows are shown or hidden before the popup opens, so that the opening lays out
  // the list with the rows it will have.
  void open(bool account) {
    popup->changePasswordButton()->setVisible(account);
    popup->logOutButton()->setVisible(account);
    popup->knockDoor();
    popup->addToDisplayList();
  }
  // Gives an empty string when the alert on show is some other view than the prompt.
  static std::string promptText() {
    return AlertViewCommand::alertViewAbstract() == AlertViewCommand::promptsAlertView()
               ? AlertViewCommand::promptsAlertView()->bodyTextField()->text()
               : std::string();
  }
  // Keeps the order of posting, so back() is the newest form for that path.
  std::vector<Form> formsTo(const std::string& path) {
    std::vector<Form> out;
    for (const auto& [p, form] : posted())
      if (p == path) out.push_back(form);
    return out;
  }
  // Opens the pane before asking for its view, as the view is fetched from the popup afterwards.
  std::shared_ptr<UserFeedbackView> feedback() {
    popup->openFeedback();
    return popup->feedbackView();
  }
  std::shared_ptr<Recorder> notes;
  std::shared_ptr<SettingPopup> popup;
};

TEST_F(SettingPopupTest, TheGuestSeesNoPasswordRowAndNoSwitchButton) {
  logIn(true);
  open(true);
  // Kept as the reference: when the password row is hidden, the row below it has to move up to
  // exactly this height.
  const double passwordY = popup->changePasswordButton()->y();
  EXPECT_GT(popup->aboutRow()->y(), passwordY);
  EXPECT_TRUE(popup->switchAccountButton()->isEnabled());

  popup->removeFromDisplayList();
  open(false);
  EXPECT_DOUBLE_EQ(popup->aboutRow()->y(), passwordY);
  EXPECT_GT(popup->followUsBlock()->y(), popup->aboutRow()->y());

  // Nobody logged in: the switch button is greyed and inert.
  popup->removeFromDisplayList();
  logIn(false);
  open(true);
  EXPECT_FALSE(popup->switchAccountButton()->isEnabled());
}

TEST_F(SettingPopupTest, PanesSlideInAndAFreshOpeningShowsTheList) {
  logIn(true);
  open(true);
  popup->openAbout();
  // A tenth of a second more than the slide takes, so the pane is at rest when its position is
  // compared.
  platform::display::Juggler::instance().advanceTime(SettingPopup::kSlideSeconds + 0.1);
  ASSERT_TRUE(popup->aboutUsView());
  EXPECT_DOUBLE_EQ(popup->aboutUsView()->x(), (popup->bgW - PopupViewAbstract::BUTTON_WIDTH) / 2);
  EXPECT_EQ(popup->titleTextField()->text(), text("about_us"));
  EXPECT_TRUE(popup->backButton()->visible());

  // Taken off the screen while the pane shows: the next opening shows the list.
  popup->removeFromDisplayList();
  open(true);
  // x equal to the popup's width puts the pane just past the right edge, where it waits before it
  // slides in.
  EXPECT_DOUBLE_EQ(popup->aboutUsView()->x(), popup->bgW);
  EXPECT_FALSE(popup->backButton()->visible());
  EXPECT_EQ(popup->titleTextField()->text(), text("settings"));

  // The password pane needs someone logged in.
  logIn(false);
  popup->openChangePassword();
  EXPECT_FALSE(popup->changePasswordView());
  EXPECT_EQ(notes->sentNames(), std::vector<std::string>{AppStr::NOT_LOGIN_NOTIFICATION});

  logIn(true);
  popup->switchAccount();
  EXPECT_FALSE(popup->stage());
  // The refused password pane already left one note, so the one from switching accounts is at
  // index 1.
  ASSERT_EQ(notes->notes.size(), 2u);
  EXPECT_TRUE(notes->notes[1].getBody().value().toBool());
}

TEST_F(SettingPopupTest, FeedbackIsTrimmedCheckedAndPosted) {
  logIn(false);
  open(false);
  auto view = feedback();
  const std::string path = "/userapp/feedback/doform";

  // Never focused, focused and left with its two blanks, or blanks only: nothing is sent.
  for (const char* typed : {"", "  ", " \n\t "}) {
    view->textInput()->setText(typed);
    view->sendReq();
    run();
    EXPECT_EQ(promptText(), text("content_is_empty")) << '"' << typed << '"';
  }
  EXPECT_TRUE(formsTo(path).empty());

  // The limit is tested through insertText, starting from an emptied field: of 101 letters 100
  // remain.
  view->textInput()->setText(std::string(101, 'a'));
  view->textInput()->setText("");
  view->textInput()->insertText(std::string(101, 'a'));
  EXPECT_EQ(view->textInput()->text().size(), 100u);

  view->textInput()->setText("  good lab  ");
  // A fixed clock makes the posted time predictable.
  view->clock = [] { return std::int64_t(1700000000); };
  view->sendReq();
  EXPECT_TRUE(view->hasSend);
  view->sendReq();  // ignored while the first is under way
  run();
  EXPECT_FALSE(view->hasSend);
  auto forms = formsTo(path);
  // A single form proves two things: the blank attempts above posted nothing, and the second
  // sendReq was dropped while the first was under way.
  ASSERT_EQ(forms.size(), 1u);
  EXPECT_EQ(forms[0].at("content"), "good lab");
  EXPECT_EQ(forms[0].at("contact"), "");
  EXPECT_EQ(forms[0].at("time"), "1700000000");
  EXPECT_EQ(forms[0].at("softid"), forms[0].at("cat"));
  EXPECT_FALSE(forms[0].count("userid"));    // logged out
  EXPECT_FALSE(forms[0].count("platform"));  // a desktop
  EXPECT_EQ(promptText(), text("sending_succeed"));
  // Trimming applies to what is posted, not to the field. The text stays there, so the loop below
  // can send it again without typing.
  EXPECT_EQ(view->textInput()->text(), "  good lab  ");

  logIn(true);
  struct Case {
    const char* reply;
    const char* prompt;
  };
  // A reply that is no JSON is treated like a refusal: the user is told that sending failed.
  for (const Case& c : {Case{R"({"errcode":0})", "sending_succeed"}, Case{R"({"errcode":3})", "sending_failed"},
                        Case{"not json", "sending_failed"}}) {
    reply(path, c.reply);
    view->sendReq();
    run();
    EXPECT_EQ(promptText(), text(c.prompt)) << c.reply;
    // If the flag stayed set after a failure, the next sendReq would be ignored and the loop would
    // read a stale prompt.
    EXPECT_FALSE(view->hasSend);
  }
  EXPECT_EQ(formsTo(path).back().at("userid"), "12");
}

TEST_F(SettingPopupTest, ThePasswordPaneTakesAnyOldPasswordAndChecksTheNewOne) {
  logIn(true);
  open(true);
  popup->openChangePassword();
  auto input = popup->changePasswordView()->textInputPassWord();
  // The blanks and the hyphen must survive the insertion: the old password has to be typed as it
  // is, whatever characters it has.
  input->textInput1->insertText("my old-pass word");
  EXPECT_EQ(input->textInput1->text(), "my old-pass word");
  EXPECT_TRUE(input->textInput1->displayAsPassword());

  const std::string path = "/userapp/userv1/changepwd";
  // Too weak a new password is refused on the spot, with a prompt and without a request.
  input->textInput2->insertText("abc");
  press(*input->okButton());
  run();
  EXPECT_TRUE(formsTo(path).empty());
  EXPECT_EQ(promptText(), text("your_password_is_wrong"));

  // Emptied first, so that the field holds "abcdef12" alone and nothing of the refused try.
  input->textInput2->setText("");
  input->textInput2->insertText("abcdef12");
  press(*input->okButton());
  run();
  auto forms = formsTo(path);
  ASSERT_EQ(forms.size(), 1u);
  // The old password was typed once, before the refused try, so that refusal must leave its field
  // as it was.
  EXPECT_EQ(forms[0].at("oldpassword"), "my old-pass word");
  EXPECT_EQ(forms[0].at("newpassword"), "abcdef12");
}

}  // namespace
