// The login popup against the loopback account server: the input check,
// what the fields take and hide, a login and a registration as the user
// makes them (opened from the header, typed, OK pressed) and the prompts
// the header shows for their results.

#include <algorithm>

#include "AccountFixture.h"
#include "physics/data/AppStr.h"
#include "physics/media/SoundChannelProxy.h"
#include "physics/mediator/HeaderMediator.h"
#include "physics/mediator/PopupViewMediator.h"
#include "physics/model/Locale.h"
#include "physics/view/alert/AlertIconAssets.h"
#include "physics/view/alert/AlertViewCommand.h"
#include "physics/view/popup_view/LoginPopup.h"
#include "platform/display/Juggler.h"
#include "support/SilentListener.h"

using namespace physics;

namespace {

// The expected texts come from the loaded language, so the tests don't depend on its wording.
std::string text(const char* key) { return Locale::getInstance().elementText(key); }

// Works the popup through the header, as the user does: the header opens it, reacts to the results
// and shows the prompts. A test prepares the server's reply, presses buttons, calls run() and then
// looks at the posted forms, the prompt and the header's label.
class LoginPopupTest : public AccountFixture {
 protected:
  void SetUp() override {
    AccountFixture::SetUp();
    auto& bus = PhysicsFacade::getInstance();
    bus.registerProxy(std::make_shared<SoundChannelProxy>());
    bus.registerMediator(std::make_shared<PopupViewMediator>());
    LoginPopup::registerPopupClass();
    // The header's start: the device's guest registers (the server gives no
    // profile, so nobody is logged in and the header's button offers the login).
    header = HeaderView::create();
    bus.registerMediator(std::make_shared<HeaderMediator>(header));
    run();
    // The guest's registration above has been posted too. It is dropped, so that tests can count
    // their own requests from zero; the lock is needed because the server's thread fills the list.
    std::lock_guard<std::mutex> lock(mutex);
    posts.clear();
  }
  // The user taps the header's account button.
  std::shared_ptr<LoginPopup> openFromHeader() {
    // Returns the popup that the press has brought up; tests assert it before use, since it would
    // be null if none had been made.
    press(*header->headButton);
    return LoginPopup::LOGIN_POPUP();
  }
  // Inserts instead of setting the text, so the fields' character filter and length limit apply as
  // they do to typing.
  static void type(TextInputPassWord& input, const std::string& account, const std::string& password) {
    input.textInput1->insertText(account);
    input.textInput2->insertText(password);
  }
  static void slideToTheEnd() {
    // The extra 0.1 s carries the juggler past the end of the slide, so positions can be compared
    // with their final values.
    platform::display::Juggler::instance().advanceTime(LoginPopup::kSlideSeconds + 0.1);
  }
  std::string label() const { return header->headButton->label(); }
  // Empty when the current alert is not the prompts view, which is how the tests see that a
  // waiting prompt has ended.
  static std::string promptText() {
    return AlertViewCommand::alertViewAbstract() == AlertViewCommand::promptsAlertView()
               ? AlertViewCommand::promptsAlertView()->bodyTextField()->text()
               : std::string();
  }
  // Checks the picture alone, not whether the prompt is the current alert; the tests compare
  // promptText() first.
  static bool promptShows(const std::shared_ptr<platform::display::DisplayObject>& picture) {
    return AlertViewCommand::promptsAlertView()->bodyDisplayObject() == picture && picture->parent();
  }
  // Filters by path because other requests, such as those that follow a login, land in the same
  // list.
  std::vector<Form> formsTo(const std::string& path) {
    std::vector<Form> out;
    for (const auto& [p, form] : posted())
      if (p == path) out.push_back(form);
    return out;
  }
  std::shared_ptr<HeaderView> header;
};

}  // namespace

TEST_F(LoginPopupTest, TheInputCheckFollowsTheAccountAndPasswordRules) {
  // The message is the account's part followed by the password's part, and the latter brings its
  // own line break. A wrong password alone therefore gives a message that starts with "\n", and an
  // empty message means the input is accepted.
  const std::string email = text("please_enter_your_email"),
                    password = "\n" + text("please_enter_your_password"),
                    badEmail = text("your_email_is_wrong"),
                    badPassword = "\n" + text("your_password_is_wrong");
  struct Case {
    const char* account;
    const char* password;
    std::string message;
  };
  // The password needs six word characters in a row, wherever they stand: "!!ab_de6!!" passes with
  // "ab_de6", while "abc!defgh" has eight such characters but no run longer than five. The account
  // may be a plain name; once it has an "@", a dot must follow later, and dots may not lead,
  // double or end it.
  const Case cases[] = {
      {"", "", email + password},
      {"", "abcdef", email},
      {"abc", "", password},
      {"", "x", email + badPassword},
      {"abc", "abcdef", ""},          // a name without "@"
      {"-abc", "abcdef", ""},         // begins with a hyphen
      {".abc", "abcdef", badEmail},   // begins with a dot
      {"a@bcd", "abcdef", badEmail},  // no dot after "@"
      {"a.b@c.d", "abcdef", ""},
      {"a_b-c@x-y.org", "abcdef", ""},
      {"a..b@c.d", "abcdef", badEmail},
      {"a@c.d.", "abcdef", badEmail},
      {"@c.d", "abcdef", badEmail},
      {"abc", "abcdefg!", ""},            // a run of seven word characters
      {"abc", "!!ab_de6!!", ""},          // six in the middle
      {"abc", "abc!defgh", badPassword},  // the longest run has five
      {"abc", "12345", badPassword},
      {".a", "12345", badEmail + badPassword},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LoginPopup::checkInput(c.account, c.password), c.message)
        << "\"" << c.account << "\" / \"" << c.password << "\"";
}

TEST_F(LoginPopupTest, TheFieldsTakeTheirCharactersAndThePasswordStaysMaskedUntilShown) {
  auto popup = openFromHeader();
  ASSERT_TRUE(popup);
  ASSERT_TRUE(popup->stage());
  auto& input = *popup->loginInput();

  // The field is stricter than checkInput(), which accepts "-abc": a hyphen can't be typed here at
  // all.
  EXPECT_EQ(input.textInput1->insertText("a-b c@x.org"), "abc@x.org") << "no hyphen, no blank";
  input.textInput1->setText("");
  // One character more than fits, 31 for 30 here and 17 for 16 in the password, shows the exact
  // limit.
  input.textInput1->insertText(std::string(31, 'a'));
  EXPECT_EQ(input.textInput1->text().size(), 30u);
  input.textInput2->insertText(std::string(17, 'p'));
  EXPECT_EQ(input.textInput2->text().size(), 16u);

  EXPECT_FALSE(input.textInput1->displayAsPassword());
  EXPECT_TRUE(input.textInput2->displayAsPassword());
  // The account field has no show/hide toggle, only the password field has one.
  EXPECT_FALSE(input.toggle1());
  ASSERT_TRUE(input.toggle2());
  press(*input.toggle2()->toggle());
  EXPECT_FALSE(input.textInput2->displayAsPassword()) << "the first press shows the text";
  press(*input.toggle2()->toggle());
  EXPECT_TRUE(input.textInput2->displayAsPassword()) << "the second masks it again";

  // No social platform on the desktop: the caption and its line stay hidden.
  EXPECT_TRUE(popup->buttonGroupView()->buttons().empty());
  EXPECT_FALSE(popup->otherLoginCaption()->visible());
  EXPECT_FALSE(popup->otherLoginLine()->visible());

  // Closing the popup empties both fields.
  press(*popup->rightButton());
  EXPECT_FALSE(popup->stage());
  // `input` still refers to the popup's own fields after closing, so this sees the emptied texts
  // and not those of a new popup.
  EXPECT_EQ(input.textInput1->text(), "");
  EXPECT_EQ(input.textInput2->text(), "");
}

TEST_F(LoginPopupTest, AValidLoginIsSentTheWaitingPromptShowsAndTheHeaderShowsTheUser) {
  reply("/userapp/userv1/login",
        R"({"ret":0,"errcode":0,"data":{"userid":900,"email":"ann@x.org","nickname":"Ann","userkey":"ak"}})");
  auto popup = openFromHeader();
  ASSERT_TRUE(popup);
  type(*popup->loginInput(), "ann@x.org", "secret1");
  press(*popup->loginInput()->okButton());

  // Checked before run(), while the reply is still outstanding: the popup doesn't wait for the
  // server's verdict.
  EXPECT_FALSE(popup->stage()) << "the popup closes at once";
  EXPECT_EQ(promptText(), text("loading"));
  EXPECT_TRUE(promptShows(AlertIconAssets::loading()));
  // A successful login can set off further requests, so a few rounds are run until the header has
  // settled.
  run();
  run();
  run();
  const auto logins = formsTo("/userapp/userv1/login");
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0].at("username"), "ann@x.org");
  EXPECT_EQ(logins[0].at("password"), "secret1");
  EXPECT_TRUE(UserData::isLogin());
  EXPECT_EQ(label(), "Ann");
  EXPECT_EQ(promptText(), "") << "the header ended the waiting prompt";

  // The next opening (now through the settings' switch-account button) starts empty.
  PhysicsFacade::getInstance().sendNotification(AppStr::SHOW_LOGIN_PANEL_NOTIFICATION, true);
  // The same popup object is back on the stage, so texts left from the login would be visible in
  // the checks below.
  ASSERT_TRUE(popup->stage());
  EXPECT_EQ(popup->loginInput()->textInput1->text(), "");
  EXPECT_EQ(popup->loginInput()->textInput2->text(), "");
}

TEST_F(LoginPopupTest, AnInvalidInputSendsNothingAndARefusedLoginPromptsTheServersError) {
  auto popup = openFromHeader();
  ASSERT_TRUE(popup);
  // Both fields are still empty, so both parts of the message appear.
  press(*popup->loginInput()->okButton());
  EXPECT_EQ(promptText(), text("please_enter_your_email") + "\n" + text("please_enter_your_password"));
  EXPECT_TRUE(promptShows(AlertIconAssets::failureFace()));
  EXPECT_TRUE(popup->stage()) << "the popup and its texts stay";
  // "abc" is too short a run of word characters while "ann" is a valid name, so just the
  // password's part remains, with its leading line break.
  type(*popup->loginInput(), "ann", "abc");
  press(*popup->loginInput()->okButton());
  EXPECT_EQ(promptText(), "\n" + text("your_password_is_wrong"));
  EXPECT_EQ(popup->loginInput()->textInput1->text(), "ann");
  run();
  // Neither press has reached the server; the input check stops them before a request is made.
  EXPECT_TRUE(posted().empty());

  reply("/userapp/userv1/login", R"({"ret":0,"errcode":4})");
  // Added to the "abc" left in the field this makes "abcdefg", seven word characters, so the same
  // popup now passes the check.
  popup->loginInput()->textInput2->insertText("defg");
  press(*popup->loginInput()->okButton());
  run();
  ASSERT_EQ(formsTo("/userapp/userv1/login").size(), 1u);
  EXPECT_EQ(promptText(), Locale::getInstance().getErrorCode(4));
  EXPECT_TRUE(promptShows(AlertIconAssets::failureFace()));
  // Unlike a failed input check, a refusal comes after the popup has closed, so the user has to
  // open it again.
  EXPECT_FALSE(popup->stage()) << "a rejected login does not reopen the popup";
  EXPECT_FALSE(UserData::isLogin());
  EXPECT_EQ(label(), Locale::getInstance().getProperty("not_logged"));
}

TEST_F(LoginPopupTest, TheRegistrationPaneSlidesInStaysOpenOnARefusalAndTheHeaderClosesItOnSuccess) {
  auto popup = openFromHeader();
  ASSERT_TRUE(popup);
  press(*popup->leftButton());
  slideToTheEnd();
  auto pane = popup->registerView();
  ASSERT_TRUE(pane);
  // The pane ends centred in the popup: with a bgW of 600 and a ww of 400, x would be 100. The
  // login container has moved a full bgW to the left, out of view.
  EXPECT_DOUBLE_EQ(pane->x(), (popup->bgW - pane->textInputPassWord->ww()) / 2);
  EXPECT_DOUBLE_EQ(popup->bodyScrollContainer->x(), -popup->bgW);
  EXPECT_EQ(popup->titleTextField()->text(), text("register"));
  EXPECT_TRUE(popup->backButton()->visible());
  EXPECT_FALSE(popup->leftButton()->visible());

  // Refused: the server's error; the pane and the typed texts stay.
  reply("/userapp/userv1/register", R"({"ret":0,"errcode":5})");
  type(*pane->textInputPassWord, "bo@x.org", "secret2");
  press(*pane->textInputPassWord->okButton());
  EXPECT_EQ(promptText(), text("registering"));
  // In contrast to the login, the registration keeps the popup open while it waits, so a refusal
  // leaves the user in front of the typed texts.
  EXPECT_TRUE(popup->stage());
  run();
  auto registrations = formsTo("/userapp/userv1/register");
  ASSERT_EQ(registrations.size(), 1u);
  EXPECT_EQ(registrations[0].at("email"), "bo@x.org");
  EXPECT_EQ(registrations[0].at("password"), "secret2");
  EXPECT_EQ(promptText(), Locale::getInstance().getErrorCode(5));
  EXPECT_TRUE(popup->stage());
  EXPECT_EQ(pane->textInputPassWord->textInput1->text(), "bo@x.org");

  // Accepted: the header logs the new user in and closes the popup.
  reply("/userapp/userv1/register",
        R"({"ret":0,"errcode":0,"data":{"userid":700,"email":"bo@x.org","nickname":"Bo","userkey":"bk"}})");
  // Nothing is typed again: the second request carries the texts that the refusal left in the
  // fields, which is why two registrations are counted below.
  press(*pane->textInputPassWord->okButton());
  run();
  run();
  EXPECT_EQ(formsTo("/userapp/userv1/register").size(), 2u);
  EXPECT_FALSE(popup->stage());
  EXPECT_TRUE(UserData::isLogin());
  EXPECT_EQ(label(), "Bo");

  // The next opening starts on the login pane, the back button hidden.
  PhysicsFacade::getInstance().sendNotification(AppStr::SHOW_LOGIN_PANEL_NOTIFICATION, true);
  ASSERT_TRUE(popup->stage());
  // The pane is parked one bgW to the right again and the login container is centred. The slide
  // has been undone without the back button, so reopening must reset the positions, the title and
  // the buttons.
  EXPECT_DOUBLE_EQ(pane->x(), popup->bgW);
  EXPECT_DOUBLE_EQ(popup->bodyScrollContainer->x(), (popup->bgW - popup->bodyScrollContainer->width()) / 2);
  EXPECT_EQ(popup->titleTextField()->text(), text("login"));
  EXPECT_FALSE(popup->backButton()->visible());
  EXPECT_TRUE(popup->leftButton()->visible());
  // Visibility alone would not prove that the button can be seen, so its alpha is checked as well.
  EXPECT_DOUBLE_EQ(popup->leftButton()->alpha(), 1);
  EXPECT_EQ(pane->textInputPassWord->textInput1->text(), "");
}

TEST_F(LoginPopupTest, ARegistrationThatTheServerNeverAnswersEndsAsANetworkFailure) {
  // The server takes the connection and stays silent; the client's limit ends the wait.
  test_support::SilentListener silent;
  ASSERT_GT(silent.port(), 0);
  // The header has already started against the normal server in SetUp. From here the address
  // points to the silent one, and the paths are reset so that they follow the new setting.
  platform::core::Settings::instance().set("accountServer", silent.url(""));
  UrlPathStr::reset();
  platform::runtime::HttpClient::Options quick;
  // A limit of 300 ms keeps the test short. The client goes into the context before the popup
  // sends anything, so the registration runs under this limit.
  quick.timeoutMs = 300;
  platform::core::Context::current().put(std::make_shared<platform::runtime::HttpClient>(quick));

  auto popup = openFromHeader();
  ASSERT_TRUE(popup);
  press(*popup->leftButton());
  slideToTheEnd();
  type(*popup->registerView()->textInputPassWord, "bo@x.org", "secret2");
  press(*popup->registerView()->textInputPassWord->okButton());
  // Shows that the request was really waiting; the network error after run() then has to replace
  // this text.
  EXPECT_EQ(promptText(), text("registering"));
  run();
  EXPECT_EQ(platform::runtime::HttpClient::instance().pending(), 0u);
  EXPECT_EQ(promptText(), Locale::getInstance().getProperty("net_error")) << "the waiting prompt gave way";
  EXPECT_TRUE(promptShows(AlertIconAssets::failureFace()));
  EXPECT_FALSE(UserData::isLogin());
}

// The way back must end at the same positions as a fresh opening: the pane at bgW, the login
// container centred, the title and the buttons those of the login.
TEST_F(LoginPopupTest, TheBackButtonSlidesThePanesBack) {
  auto popup = openFromHeader();
  ASSERT_TRUE(popup);
  press(*popup->leftButton());
  slideToTheEnd();
  press(*popup->backButton());
  slideToTheEnd();
  EXPECT_DOUBLE_EQ(popup->registerView()->x(), popup->bgW);
  EXPECT_DOUBLE_EQ(popup->bodyScrollContainer->x(), (popup->bgW - popup->bodyScrollContainer->width()) / 2);
  EXPECT_EQ(popup->titleTextField()->text(), text("login"));
  EXPECT_FALSE(popup->backButton()->visible());
  EXPECT_TRUE(popup->leftButton()->visible());
}

// Needs no account server, since only the look of a button is tested.
class LoginPopupEnglishTest : public FrameFixture {};

TEST_F(LoginPopupEnglishTest, TheRegisterButtonIs150Wide) {
  // The language is chosen before create(), so that the popup is built with the English texts and
  // sizes.
  Locale::setTYPE(Locale::EN_US);
  auto popup = LoginPopup::create();
  ASSERT_EQ(Locale::language(), 2);
  // Settles the button's pending layout, so that the width read next is the final one.
  popup->leftButton()->validate();
  EXPECT_DOUBLE_EQ(popup->leftButton()->width(), 150);
  EXPECT_EQ(popup->leftButton()->label(), "Register");
}
