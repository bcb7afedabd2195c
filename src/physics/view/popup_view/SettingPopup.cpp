/*
 * Shows a list of setting rows and slides detail panes in over it. build() makes the rows once; a
 * pane is made when first opened, then kept and parked beyond the right edge. Opening a pane moves
 * the list out to the left, and the back button reverses both slides. knockDoor() puts the list
 * back without animation before a new showing. Analytics and login requests leave as facade
 * notifications.
 */
#include "physics/view/popup_view/SettingPopup.h"

#include "physics/base/BaseScale9Image.h"
#include "physics/data/AppStr.h"
#include "physics/data/Stats.h"
#include "physics/data/UserData.h"
#include "physics/manager/TextureStr.h"
#include "physics/mediator/PopupViewMediator.h"
#include "physics/utils/Version.h"
#include "platform/display/ColorMatrixFilter.h"
#include "platform/display/Juggler.h"
#include "platform/display/TextField.h"
#include "platform/display/Tween.h"
#include "platform/mvc/Facade.h"
#include "platform/ui/Skins.h"

namespace physics {

using platform::core::Value;
using platform::display::Event;

namespace {
constexpr double kLabelSize = 30;
constexpr double kIndent = 50;
constexpr double kArrowAlpha = 0.5;
constexpr double kFollowW = 850, kFollowH = 200;
constexpr double kCaptionH = 40;
constexpr double kCaptionSize = 25;
constexpr double kFeedbackDrop = 50, kPaneDrop = 40;

void send(const char* name, const Value& body = Value()) {
  platform::mvc::Facade::current().sendNotification(name, body);
}
}  // namespace

void SettingPopup::registerPopupClass() {
  // Hands over a factory, so no popup is built at registration.
  PopupViewMediator::setPopupClass(PopupViewMediator::Kind::Setting,
                                   [] { return std::static_pointer_cast<PopupViewAbstract>(create()); });
}

std::shared_ptr<platform::ui::Button> SettingPopup::row(const std::string& key, bool arrow) {
  platform::ui::ButtonParams p;
  // Only a placeholder: the loop below sets the bordered skins once their scaled size is known.
  p.defaultSkin = platform::ui::Skins::object(nullptr);
  p.downSkin = {};
  p.size = kLabelSize;
  p.color = 0x000000;
  p.horizontalAlign = platform::ui::ButtonParams::Align::Start;
  p.paddingLeft = kIndent;
  auto button = platform::ui::Button::create(p);
  // Rows shrink with the stage: 90 at a height of 1536, 67.5 at 1152.
  const double height = BUTTON_HEIGHT * physics::AppStr::H() / 1536;
  for (const char* name : {"have_a_border_button_up", "have_a_border_button_down"}) {
    auto skin = BaseScale9Image::create(getTexture(TextureStr::TEXTURE_ATLAS1, name));
    skin->setWidth(BUTTON_WIDTH);
    skin->setHeight(height);
    if (std::string(name) == "have_a_border_button_up")
      button->setDefaultSkin(skin);
    else
      button->setDownSkin(skin);
  }
  button->setLabel(getLocaleString(key));
  button->setSize(BUTTON_WIDTH, height);
  if (arrow) {
    auto up = getImage(TextureStr::TEXTURE_ATLAS1, "button_icon_up");
    auto down = getImage(TextureStr::TEXTURE_ATLAS1, "button_icon_down");
    for (auto& icon : {up, down}) {
      icon->setAlpha(kArrowAlpha);
      // Keeps the arrow from becoming the touch target in place of its row.
      icon->setTouchable(false);
    }
    button->setDefaultIcon(up);
    button->setDownIcon(down);
    button->setIconPosition(platform::ui::ButtonParams::IconPosition::Manual);
    // One offset, taken from the up arrow, serves both icons. For an arrow 20 wide, x is 850 - 100
    // - 20 = 730, and y centres it in the row.
    button->setIconOffset(BUTTON_WIDTH - 2 * kIndent - up->width(), (height - up->height()) / 2);
  }
  // The row is added without a position; positionCoordinates() places it.
  bodyScrollContainer->content()->addChild(button);
  return button;
}

void SettingPopup::build() {
  // Must come first: it creates the title field and the scrolling body used below.
  PopupViewAbstract::build();
  setTitleTextFieldText(getLocaleString("settings"));
  setRightButtonLabel(getLocaleString("close"));
  backButtonTriggeredCallback = [this] { backToList(); };
  // The accessor creates the button visible, but the list has nothing to go back to.
  backButton()->setVisible(false);

  version_ = row("current_version", false);
  auto number = platform::display::TextField::create(BUTTON_WIDTH / 2, version_->height(), Version::getVersion());
  number->setFontName("Verdana");
  number->setFontSize(kLabelSize);
  number->setColor(0x808080);
  number->setHAlign("right");
  number->setVAlign("center");
  number->setTouchable(false);
  // The field is 425 wide, so it starts at 375 and its right-aligned text ends at 800, one indent
  // from the row's edge.
  number->setX(BUTTON_WIDTH - kIndent - number->width());
  version_->addChild(number);
  feedback_ = row("feedback", true);
  password_ = row("modify_password", true);
  about_ = row("about_us", true);

  followUs_ = platform::display::Sprite::create();
  auto caption = [this](const std::string& text, double width) {
    auto field = platform::display::TextField::create(width, kCaptionH, text);
    field->setFontName("Verdana");
    field->setFontSize(kCaptionSize);
    field->setColor(0x5A5A5A);
    field->setHAlign("center");
    field->setVAlign("center");
    field->setTouchable(false);
    return field;
  };
  followUs_->addChild(caption(getLocaleString("follow_us"), kFollowW));
  const struct {
    const char *picture, *key;
  } codes[] = {{"weixinerweima", "wechat"}, {"weiboerweima", "blog"}};
  for (int i = 0; i < 2; ++i) {
    auto code = getImage(TextureStr::TEXTURE_ATLAS1, codes[i].picture);
    // Between the caption and the name under it.
    const double side = kFollowH - 2 * kCaptionH - 8;
    // 200 - 80 - 8 = 112: the code spans y 44 to 156, with a gap of 4 to the caption above and to
    // the name at 160.
    code->setWidth(side);
    code->setHeight(side);
    // The centres are 255 and 595. Each name field is 425 wide and starts 212.5 left of its
    // centre, so the centred text sits under its code.
    const double centreX = kFollowW * (i == 0 ? 0.3 : 0.7);
    code->setX(centreX - code->width() / 2);
    code->setY(kCaptionH + 4);
    followUs_->addChild(code);
    auto name = caption(getLocaleString(codes[i].key), kFollowW / 2);
    name->setX(centreX - kFollowW / 4);
    name->setY(kFollowH - kCaptionH);
    followUs_->addChild(name);
  }
  // Gives the block its full 850 by 200 extent. Index 0 keeps it behind the captions and codes.
  auto area = platform::display::Quad::create(kFollowW, kFollowH, 0xFFFFFF);
  area->setAlpha(0);
  followUs_->addChildAt(area, 0);
  bodyScrollContainer->content()->addChild(followUs_);

  platform::ui::ButtonParams p;
  p.defaultSkin = platform::ui::Skins::object(nullptr);
  p.downSkin = {};
  p.size = kLabelSize;
  p.color = 0xFFFFFF;
  logOut_ = platform::ui::Button::create(p);
  const double height = BUTTON_HEIGHT * physics::AppStr::H() / 1536;
  auto skin = [&](const char* name) {
    auto image = BaseScale9Image::create(getTexture(TextureStr::TEXTURE_ATLAS1, name));
    image->setWidth(BUTTON_WIDTH);
    image->setHeight(height);
    return image;
  };
  logOut_->setDefaultSkin(skin("alert_button_up"));
  logOut_->setDownSkin(skin("alert_button_down"));
  // A separate image, because the filter that takes out the colour would also grey the normal skin
  // if they shared one.
  auto greyed = skin("alert_button_up");
  auto filter = platform::display::ColorMatrixFilter::create();
  filter->adjustSaturation(-1);
  greyed->setFilter(filter);
  logOut_->setDisabledSkin(greyed);
  logOut_->setLabel(getLocaleString("exit_the_current_account"));
  logOut_->setSize(BUTTON_WIDTH, height);
  bodyScrollContainer->content()->addChild(logOut_);

  feedback_->addEventListener(Event::TRIGGERED, [this](Event&) { openFeedback(); });
  password_->addEventListener(Event::TRIGGERED, [this](Event&) { openChangePassword(); });
  about_->addEventListener(Event::TRIGGERED, [this](Event&) { openAbout(); });
  logOut_->addEventListener(Event::TRIGGERED, [this](Event&) { switchAccount(); });
  // Runs last, since it reads the height of every row.
  positionCoordinates();
}

void SettingPopup::positionCoordinates() {
  const double gap = AppStr::H() / 40;
  const std::vector<std::shared_ptr<platform::display::DisplayObject>> items = {version_, feedback_, password_,
                                                                                about_,   followUs_, logOut_};
  // The block is measured with every row, so hiding rows keeps its top in place.
  double total = gap * double(items.size() - 1);
  for (const auto& item : items) total += item == followUs_ ? kFollowH : item->height();
  const double bodyW = bodyScrollContainer->width(), bodyH = bodyScrollContainer->height();
  // A list taller than the body starts at 0, so its top is not pushed out above the panel.
  double y = std::max(0.0, (bodyH - total) / 2);
  for (const auto& item : items) {
    // A hidden row takes neither height nor gap, so the rows below it move up.
    if (!item->visible()) continue;
    const double w = item == followUs_ ? kFollowW : BUTTON_WIDTH;
    item->setX((bodyW - w) / 2);
    item->setY(y);
    y += (item == followUs_ ? kFollowH : item->height()) + gap;
  }
}

void SettingPopup::sendStats(const char* label) {
  Value body = Value::object();
  body["command"] = Stats::BTNCLICK_ELEC_SET;
  body["label"] = label;
  send(AppStr::SEND_STATS, body);
}

// The resting x of the list, the same centring as in the base build(): (1080 - 1040) / 2 = 20.
double SettingPopup::listX() const { return (bgW - bodyScrollContainer->width()) / 2; }

void SettingPopup::slide(const std::shared_ptr<platform::display::DisplayObject>& target, double x) {
  auto& juggler = platform::display::Juggler::instance();
  // The latest slide wins: pressing back halfway through an opening starts from the present x,
  // with no older tween pulling against it.
  juggler.removeTweens(target.get());
  auto tween = platform::display::Tween::create(target, kSlideSeconds);
  tween->animate("x", x);
  juggler.add(tween);
}

void SettingPopup::showPane(const std::shared_ptr<platform::display::DisplayObject>& pane, double drop,
                            const char* titleKey) {
  // Added at the first opening only; afterwards the pane stays in the container, out of sight in
  // the clipped area.
  if (!pane->parent()) contentDisplayObjectContainer->addChild(pane);
  // Each opening starts at the right edge. With bgW 1080 the pane stops at 115, centred by the row
  // width, while the list goes to -1080.
  pane->setX(bgW);
  pane->setY(titleBarHeight() + drop);
  slide(pane, (bgW - BUTTON_WIDTH) / 2);
  slide(bodyScrollContainer, -bgW);
  setTitleTextFieldText(getLocaleString(titleKey));
  // Also fades out the close button, so an open pane is left through the back button.
  showBackButton();
}

void SettingPopup::openFeedback() {
  sendStats("一键反馈");
  if (!feedbackView_) feedbackView_ = UserFeedbackView::create();
  showPane(feedbackView_, kFeedbackDrop, "feedback");
}

void SettingPopup::openChangePassword() {
  // Sent before the login check, so a press counts even when no pane opens.
  sendStats("设置密码");
  if (!UserData::isLogin()) {
    // The list stays in place; only the notification goes out.
    send(AppStr::NOT_LOGIN_NOTIFICATION);
    return;
  }
  if (!passwordView_) passwordView_ = ChangePasswordView::create();
  showPane(passwordView_, kPaneDrop, "modify_password");
}

void SettingPopup::openAbout() {
  sendStats("关于我们");
  // The pane gets the body height, without the title bar.
  if (!aboutView_) aboutView_ = AboutUsView::create(bgH - titleBarHeight());
  showPane(aboutView_, kPaneDrop, "about_us");
}

void SettingPopup::switchAccount() {
  sendStats("退出按钮");
  // Closes this popup before the login panel is requested. The account itself is not changed here.
  removeFromDisplayList();
  send(AppStr::SHOW_LOGIN_PANEL_NOTIFICATION, Value(true));
}

void SettingPopup::backToList() {
  hideBackButton();
  setTitleTextFieldText(getLocaleString("settings"));
  // Covers every pane made so far; for one already parked at the right edge the slide changes
  // nothing.
  for (const auto& pane : panes()) slide(pane, bgW);
  slide(bodyScrollContainer, listX());
}

// Lists only the panes that exist, so callers need no null checks.
std::vector<std::shared_ptr<platform::display::DisplayObject>> SettingPopup::panes() const {
  std::vector<std::shared_ptr<platform::display::DisplayObject>> out;
  if (feedbackView_) out.push_back(feedbackView_);
  if (passwordView_) out.push_back(passwordView_);
  if (aboutView_) out.push_back(aboutView_);
  return out;
}

void SettingPopup::knockDoor(const Value&) {
  auto& juggler = platform::display::Juggler::instance();
  for (const auto& pane : panes()) {
    // Tweens go first, or a slide left unfinished at the last closing would move the pane again
    // after this reset.
    juggler.removeTweens(pane.get());
    pane->setX(bgW);
  }
  juggler.removeTweens(bodyScrollContainer.get());
  bodyScrollContainer->setX(listX());
  // At once, because the popup is about to be shown and should open on the finished list.
  hideBackButton(false);
  setTitleTextFieldText(getLocaleString("settings"));
  // Login may have changed since the last showing; while logged out the button shows its grey
  // skin.
  logOut_->setEnabled(UserData::isLogin());
  // Lays the list out again in case rows were shown or hidden since the last time.
  positionCoordinates();
}

}  // namespace physics
