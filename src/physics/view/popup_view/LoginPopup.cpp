/*
 * Runs a two-pane account popup: the login pane sits in bodyScrollContainer, and the registration
 * pane is made on first use and slid in beside it. The OK callback of either pane goes through
 * refused(), and only accepted input becomes a facade notification carrying the address and the
 * typed texts. build() creates the button group, so setLoginPlatsData() can run only after it. A
 * per-context slot remembers the popup built last, which lets static code reach it. Moves between
 * panes go through slide(), while knockDoor() sets the positions directly.
 */
#include "physics/view/popup_view/LoginPopup.h"

#include <regex>

#include "physics/base/BaseButton.h"
#include "physics/data/AppStr.h"
#include "physics/data/UrlPathStr.h"
#include "physics/logging/Printer.h"
#include "physics/manager/TextureStr.h"
#include "physics/mediator/PopupViewMediator.h"
#include "physics/model/Locale.h"
#include "physics/model/ThridPartyProxy.h"
#include "physics/utils/OpenWindow.h"
#include "physics/view/alert/AlertIconAssets.h"
#include "physics/view/alert/AlertViewCommand.h"
#include "platform/core/Context.h"
#include "platform/display/Juggler.h"
#include "platform/display/Tween.h"
#include "platform/mvc/Facade.h"
#include "platform/ui/Skins.h"

namespace physics {

using platform::core::Value;
using platform::display::Event;

namespace {
constexpr double kEnglishRegisterButtonWidth = 150;
constexpr double kLinkSkinSize = 40;
constexpr double kLinkBelowInput = 20;
constexpr double kLinkTextSize = 25;
constexpr std::uint32_t kGrey = 0x959699;
// Measured from the bottom of the body up to the bottom of the button group.
constexpr double kPlatsAboveBodyBottom = 120;
constexpr double kPlatsInfoGap = 50;  // group to line, line to caption
constexpr double kCaptionHeight = 40;
constexpr double kPlatsLabelSize = 25;
constexpr std::uint32_t kPlatsLabelColor = 0x5A5A5A;
constexpr double kPlatsLabelDrop = 70;
constexpr double kPromptMs = 1000;
constexpr double kNoTimeLimit = 0;

// A weak pointer, so the slot never keeps a popup alive and reads as null once its last owner lets
// go.
struct LoginPopupSlot {
  std::weak_ptr<LoginPopup> popup;
};
LoginPopupSlot& slot() { return platform::core::Context::current().instance<LoginPopupSlot>(); }

std::string text(const char* key) { return Locale::getInstance().elementText(key); }

void send(const char* name, Value body) { platform::mvc::Facade::current().sendNotification(name, body); }
}  // namespace

void LoginPopup::registerPopupClass() {
  PopupViewMediator::setPopupClass(PopupViewMediator::Kind::Login, [] {
    auto popup = create();
    // The buttons are fixed when the popup is built (a desktop offers none).
    std::vector<ThridPartyLoginButtonVO> plats;
    // Without the proxy the list stays empty, and the popup then shows no social buttons, caption
    // or line.
    if (auto proxy = platform::mvc::Facade::current().retrieveProxy<ThridPartyProxy>(ThridPartyProxy::NAME))
      plats = proxy->getLoginPlatsData();
    // The records describe only how the buttons look; the callbacks stay in plats.
    std::vector<Value> records;
    for (const auto& vo : plats) records.push_back(vo.toValue());
    popup->setLoginPlatsData(records);
    // The listener holds its own copy of plats, because the local vector is gone by the time a
    // button is tapped. Buttons are matched by label, so two entries sharing a label would both
    // run. An entry without a callback is skipped.
    popup->buttonGroupView()->addEventListener(Event::TRIGGERED, [plats](Event& e) {
      const std::string label = platform::ui::ButtonGroup::labelOf(e.data());
      for (const auto& vo : plats)
        if (vo.label == label && vo.triggered) vo.triggered(label);
    });
    return std::static_pointer_cast<PopupViewAbstract>(popup);
  });
}

std::shared_ptr<LoginPopup> LoginPopup::LOGIN_POPUP() { return slot().popup.lock(); }

std::string LoginPopup::checkInput(const std::string& account, const std::string& password) {
  // Word characters are ASCII letters, digits and the underscore.
  static const std::regex address(R"(^[A-Za-z0-9_-]+(\.[A-Za-z0-9_-]+)*@[A-Za-z0-9_-]+(\.[A-Za-z0-9_-]+)+$)");
  static const std::regex name(R"(^[A-Za-z0-9_-])");
  std::string message;
  if (account.empty()) {
    message += text("please_enter_your_email");
  } else {
    const bool valid = account.find('@') == std::string::npos ? std::regex_search(account, name)
                                                              : std::regex_match(account, address);
    if (!valid) message += text("your_email_is_wrong");
  }
  // The line break comes with the password's text even when the account passed, so the message
  // then starts with an empty line.
  if (const std::string wrong = checkPassword(password); !wrong.empty()) message += "\n" + wrong;
  return message;
}

std::string LoginPopup::checkPassword(const std::string& password) {
  // A search, not a whole match: "ab!cdefgh" passes through its run "cdefgh", while "abc-defg"
  // fails because its runs are 3 and 4 long.
  static const std::regex sixWordCharacters(R"([A-Za-z0-9_]{6})");
  if (password.empty()) return text("please_enter_your_password");
  if (!std::regex_search(password, sixWordCharacters)) return text("your_password_is_wrong");
  return {};
}

void LoginPopup::build() {
  PopupViewAbstract::build();
  setTitleTextFieldText(getLocaleString("login"));
  setRightButtonLabel(getLocaleString("close"));
  setLeftButtonLabel(getLocaleString("register"));
  if (Locale::language() == 2) {
    auto left = leftButton();
    for (const char* name : {"button_up", "button_down"}) {
      auto skin = BaseScale9Image::create(getTexture(TextureStr::TEXTURE_ATLAS1, name));
      skin->setWidth(kEnglishRegisterButtonWidth);
      if (std::string(name) == "button_up")
        left->setDefaultSkin(skin);
      else
        left->setDownSkin(skin);
    }
  }
  // These callbacks are kept by the popup itself, so they capture a plain this; a shared pointer
  // here would make the popup own itself.
  leftButtonTriggeredCallback = [this] { showRegisterView(); };
  backButtonTriggeredCallback = [this] { hideRegisterView(); };
  // Login is the first pane, so there is nothing to go back to until showRegisterView() runs.
  backButton()->setVisible(false);

  auto& body = *bodyScrollContainer->content();
  const double bodyW = bodyScrollContainer->width();

  // The social-login area, its caption and line hidden until a platform is offered.
  caption_ = platform::display::TextField::create(bodyW, kCaptionHeight, getLocaleString("other_login"));
  caption_->setFontName("Verdana");
  caption_->setFontSize(kLinkTextSize);
  caption_->setColor(kGrey);
  caption_->setHAlign("center");
  caption_->setVAlign("center");
  caption_->setTouchable(false);
  caption_->setVisible(false);
  body.addChild(caption_);
  line_ = getImage(TextureStr::TEXTURE_ATLAS1, "line");
  line_->setWidth(BUTTON_WIDTH);
  line_->setTouchable(false);
  line_->setVisible(false);
  body.addChild(line_);
  buttonGroup_ = platform::ui::ButtonGroup::create();
  buttonGroup_->setDirection(platform::ui::ButtonGroup::Direction::Horizontal);
  buttonGroup_->setGap(kPlatsGap);
  body.addChild(buttonGroup_);
  // Places the still empty group, which gives the caption and line their first positions;
  // setLoginPlatsData() repeats this once the buttons have a size.
  placeLoginPlats();

  // shared_from_this() needs an existing shared owner, so build() must not be called from the
  // constructor. A later popup replaces this one in the slot.
  slot().popup = std::static_pointer_cast<LoginPopup>(shared_from_this());

  loginInput_ = TextInputPassWord::create(getLocaleString("please_enter_your_email"),
                                          getLocaleString("please_enter_your_password"),
                                          getLocaleString("ok"), false, true, false, true);
  loginInput_->setX((bodyW - loginInput_->ww()) / 2);
  body.addChild(loginInput_);
  loginInput_->okButtonTriggered = [this](const std::string& account, const std::string& password) {
    login(account, password);
  };

  forgot_ = BaseToggleButton::create();
  forgot_->setDefaultSkin(platform::ui::Skins::quad(kLinkSkinSize, kLinkSkinSize, 0xFFFFFF, 0)());
  forgot_->textFormat()->setSize(kLinkTextSize);
  forgot_->textFormat()->setColor(kGrey);
  forgot_->setLabel(getLocaleString("forgot_password"));
  // The label and its format are set first and validated here, because the right alignment below
  // reads the resulting width. With the input at x 50 and 400 wide, a link 120 wide lands at x
  // 330.
  forgot_->validate();
  forgot_->setX(loginInput_->x() + loginInput_->ww() - forgot_->width());
  forgot_->setY(loginInput_->y() + loginInput_->hh() + kLinkBelowInput);
  body.addChild(forgot_);
  // The address is read at the tap, not when the popup is built, so a value set in between is
  // used.
  forgot_->addEventListener(Event::TRIGGERED, [](Event&) {
    const std::string& url = UrlPathStr::getInstance().FORGOT_PASSWORD;
    if (url.empty())
      Printer::print("LoginPopup", "no forum server is set for the password-recovery page");
    else
      OpenWindow::open(url);
  });
}

void LoginPopup::setLoginPlatsData(const std::vector<Value>& records) {
  buttonGroup_->setButtonFactory(
      [] { return std::static_pointer_cast<platform::ui::Button>(BaseButton::create()); });
  // Runs per button with its record, so the factory and this initializer are set before the data
  // provider is handed over.
  buttonGroup_->setButtonInitializer([this](platform::ui::Button& button, const platform::core::Body& item) {
    const Value& record = item.value();
    // A missing or non-text skin entry gives a null skin instead of a texture lookup.
    auto skin = [&](const char* key) -> std::shared_ptr<platform::display::DisplayObject> {
      if (!record[key].isString()) return nullptr;
      return getImage(TextureStr::TEXTURE_ATLAS1, record[key].asString());
    };
    button.setDefaultSkin(skin("defaultSkin"));
    button.setDownSkin(skin("downSkin"));
    const std::string label = platform::ui::ButtonGroup::labelOf(item);
    button.setName(label);
    button.setLabel(label);
    button.textFormat()->setSize(kPlatsLabelSize);
    button.textFormat()->setColor(kPlatsLabelColor);
    button.setLabelOffset(0, kPlatsLabelDrop);
    // Only an explicit false disables the button; a missing or non-boolean entry leaves it
    // touchable.
    button.setTouchable(!record["touchAble"].isBool() || record["touchAble"].toBool());
  });
  std::vector<platform::core::Body> items(records.begin(), records.end());
  buttonGroup_->setDataProvider(std::move(items));
  if (!records.empty()) showThridPartyLoginInfo();
  placeLoginPlats();
}

void LoginPopup::placeLoginPlats() {
  buttonGroup_->validate();
  const double bodyW = bodyScrollContainer->width(), bodyH = bodyScrollContainer->height();
  buttonGroup_->setX((bodyW - buttonGroup_->width()) / 2);
  buttonGroup_->setY(bodyH - kPlatsAboveBodyBottom - buttonGroup_->height());
  line_->setX((bodyW - line_->width()) / 2);
  line_->setY(buttonGroup_->y() - kPlatsInfoGap - line_->height());
  caption_->setY(line_->y() - kPlatsInfoGap - caption_->height());
}

void LoginPopup::showThridPartyLoginInfo() {
  caption_->setVisible(true);
  line_->setVisible(true);
}

void LoginPopup::hideLoginPopup() {
  // Acts on the popup in the slot, which need not be this object; one that is off the stage is
  // left alone.
  if (auto popup = LOGIN_POPUP(); popup && popup->stage()) popup->removeFromDisplayList();
}

// True means the caller must stop: the reasons have been shown and nothing may be sent.
bool LoginPopup::refused(const std::string& account, const std::string& password) {
  const std::string message = checkInput(account, password);
  if (message.empty()) return false;
  AlertViewCommand::popUpPrompts(message, kPromptMs, AlertIconAssets::failureFace());
  return true;
}

void LoginPopup::login(const std::string& account, const std::string& password) {
  if (refused(account, password)) return;
  Value body = Value::object();
  body["url"] = UrlPathStr::getInstance().LOGIN_URL;
  body["username"] = account;
  body["password"] = password;
  send(AppStr::LOGIN_COMMAND, body);
  AlertViewCommand::popUpPrompts(getLocaleString("loading"), kNoTimeLimit, AlertIconAssets::loading());
  // Comes last, so no member is used after the popup has left the display list.
  hideLoginPopup();
}

void LoginPopup::registerUser(const std::string& email, const std::string& password) {
  if (refused(email, password)) return;
  Value body = Value::object();
  body["url"] = UrlPathStr::getInstance().REGISTER_URL;
  body["email"] = email;
  body["password"] = password;
  send(AppStr::REGISTER_COMMAND, body);
  // The popup stays on this pane until the header hears the result.
  AlertViewCommand::popUpPrompts(getLocaleString("registering"), kNoTimeLimit, AlertIconAssets::loading());
}

// The x that centres the body in the popup: a background 800 wide and a body 700 wide give 50.
double LoginPopup::bodyCentreX() const { return (bgW - bodyScrollContainer->width()) / 2; }

void LoginPopup::slide(const std::shared_ptr<platform::display::DisplayObject>& pane, double x) {
  auto& juggler = platform::display::Juggler::instance();
  // Drops a slide still under way, since two tweens would fight over the same x. The new one
  // starts from where the pane is, so pressing back halfway reverses smoothly.
  juggler.removeTweens(pane.get());
  auto tween = platform::display::Tween::create(pane, kSlideSeconds);
  tween->animate("x", x);
  juggler.add(tween);
}

void LoginPopup::showRegisterView() {
  // The pane is made once and kept, so later visits reuse the same object.
  if (!registerView_) {
    registerView_ = RegisterView::create();
    registerView_->textInputPassWord->okButtonTriggered =
        [this](const std::string& email, const std::string& password) { registerUser(email, password); };
    contentDisplayObjectContainer->addChild(registerView_);
  }
  // Starts just past the right edge, even if an earlier slide left the pane elsewhere. With bgW
  // 800 and an input 500 wide, it travels from 800 to 150 while the login pane goes to -800.
  registerView_->setX(bgW);
  registerView_->setY(bodyScrollContainer->y());
  slide(registerView_, (bgW - registerView_->textInputPassWord->ww()) / 2);
  slide(bodyScrollContainer, -bgW);
  setTitleTextFieldText(getLocaleString("register"));
  showBackButton();
}

void LoginPopup::hideRegisterView() {
  hideBackButton();
  setTitleTextFieldText(getLocaleString("login"));
  // Null when the register button was never pressed; the login pane is still sent to its centre.
  if (registerView_) slide(registerView_, bgW);
  slide(bodyScrollContainer, bodyCentreX());
}

// Ignores its data. The tweens are removed before the positions are set, or a running slide would
// move the panes away again on its next step.
void LoginPopup::knockDoor(const Value&) {
  auto& juggler = platform::display::Juggler::instance();
  if (registerView_) {
    juggler.removeTweens(registerView_.get());
    registerView_->setX(bgW);
  }
  juggler.removeTweens(bodyScrollContainer.get());
  bodyScrollContainer->setX(bodyCentreX());
  setTitleTextFieldText(getLocaleString("login"));
  hideBackButton(false);
  setLeftButtonLabel(getLocaleString("register"));
  setRightButtonLabel(getLocaleString("close"));
}

}  // namespace physics
