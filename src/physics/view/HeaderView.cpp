/*
 * Builds the header's parts in one pass and places them by their measured sizes, which is why
 * changes of label or icon end in layout(). Presses go out as facade notifications, while account
 * and sound state come in through changeState() and showMuted(). An avatar travels from
 * changeState() through the HTTP client to avatarArrived(), which checks the request number before
 * updateIcon() shows the picture. The catalogue names must be set before create(), because they
 * are read during building.
 */
#include "physics/view/HeaderView.h"

#include <algorithm>

#include "physics/data/AppStr.h"
#include "physics/data/VersionData.h"
#include "physics/manager/TextureStr.h"
#include "physics/model/Locale.h"
#include "platform/core/Context.h"
#include "platform/mvc/Facade.h"
#include "platform/runtime/HttpClient.h"
#include "platform/runtime/HttpRequest.h"

namespace physics {

using platform::display::DisplayObject;
using platform::display::Event;
using platform::display::Image;
using platform::display::TextField;

namespace {
constexpr const char* kAtlas = TextureStr::TEXTURE_ATLAS1;
struct CatalogueNames {
  std::function<std::pair<std::string, std::string>()> names;
};
// The source lives in the current context, so it has to be set under the context in which the
// header is built.
CatalogueNames& catalogue() { return platform::core::Context::current().instance<CatalogueNames>(); }
platform::mvc::Facade& bus() { return platform::mvc::Facade::current(); }
// A backward search from position 0 can match at the start alone, which makes this a prefix test;
// it is case-sensitive.
bool fetchable(const std::string& url) {
  return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}
}  // namespace

void HeaderView::setCatalogueNames(std::function<std::pair<std::string, std::string>()> names) {
  catalogue().names = std::move(names);
}

std::shared_ptr<HeaderView> HeaderView::create() {
  std::shared_ptr<HeaderView> view(new HeaderView());
  view->build();
  return view;
}

void HeaderView::build() {
  background_ = BaseScale9Image::create(getTexture(kAtlas, "title_bg"));
  // Taken before the background is stretched to the screen's width; the vertical centring in
  // layout() uses this value.
  headerH_ = background_->height();
  background_->setWidth(AppStr::W);
  addChild(background_);
  AppStr::HEADER_VIEW_HEIGHT() = headerH_;

  logo_ = BaseToggleButton::create();
  auto logoSkin = getImage(kAtlas, Locale::getInstance().getProperty("title_logo"));
  // The 30 units are shared out by the centring in layout(): a header of 130 gives a logo of 100
  // with 15 above and below.
  const double logoH = headerH_ - 30;
  if (logoSkin->height() > 0) logoSkin->setScale(logoH / logoSkin->height());  // width in proportion
  logo_->setDefaultSkin(logoSkin);
  logoBackground_ = BaseScale9Image::create(getTexture(kAtlas, "title_logo_bg"));
  logoBackground_->setHeight(headerH_);
  // Comes after the scaling, so the backing fits the logo as shown.
  logoBackground_->setWidth(logoSkin->width() + 30);
  addChild(logoBackground_);
  addChild(logo_);
  // Where the blackboard starts slid away (no circuits), the first press brings it.
  logo_->setSelected(!VersionData::getInstance().hasCircuits());
  logo_->addEventListener(Event::TRIGGERED, [this](Event&) {
    // The state before this press: the toggle flips right after "triggered".
    bus().sendNotification(AppStr::LOGO_BUTTON_TRIGGERED, logo_->isSelected());
  });

  name_ = TextField::create(10, 10);
  name_->setFontName("Verdana");
  name_->setBold(true);
  name_->setColor(0xFFFFFF);
  name_->setFontSize(Locale::TYPE() == Locale::EN_US ? 30 : 45);
  name_->setAutoSize(TextField::AutoSize::Both);
  name_->setTouchable(false);
  // Read once: without a source the name stays blank, and a source set later does not reach this
  // view.
  if (catalogue().names) {
    auto [zh, en] = catalogue().names();
    name_->setText(Locale::TYPE() == Locale::ZH_CN ? zh : en);
  }
  addChild(name_);

  separator_ = getImage(kAtlas, "title_shugang");
  addChild(separator_);

  headButton = BaseButton::create();
  headButton->textFormat()->setFont("Verdana");
  headButton->textFormat()->setSize(30);
  headButton->textFormat()->setColor(0xFFFFFF);
  headButton->setLabelOffset(10, 0);
  headButton->setLabel(Locale::getInstance().getProperty("not_logged"));
  // This reaches layout() while set_ is still null, so it returns early; the offline mark it would
  // place does not exist yet.
  setHeadIcons(getImage(kAtlas, "head_button_up"), getImage(kAtlas, "head_button_down"));
  addChild(headButton);
  offline_ = TextField::create(10, 10);
  offline_->setFontName("Verdana");
  offline_->setColor(0xFFD27F);
  offline_->setFontSize(24);
  offline_->setAutoSize(TextField::AutoSize::Both);
  offline_->setTouchable(false);
  offline_->setText(Locale::getInstance().getProperty("offline_mark"));
  offline_->setVisible(false);
  addChild(offline_);
  headButton->addEventListener(Event::TRIGGERED,
                               [](Event&) { bus().sendNotification(AppStr::SHOW_LOGIN_PANEL_NOTIFICATION); });

  mute_ = BaseToggleButton::create();
  mute_->setDefaultSkin(getImage(kAtlas, "mute_toggle_button_on_up"));
  mute_->setDownSkin(getImage(kAtlas, "mute_toggle_button_on_down"));
  mute_->setDefaultSelectedSkin(getImage(kAtlas, "mute_toggle_button_off_up"));
  mute_->setSelectedSkin(platform::ui::Button::State::Down, getImage(kAtlas, "mute_toggle_button_off_down"));
  addChild(mute_);
  mute_->addEventListener(Event::CHANGE, [this](Event&) {
    // showMuted() moves this toggle too, and that change must not go out as a user's press.
    if (quiet_) return;
    bus().sendNotification(AppStr::DO_SOUND_CHANNEL_COMMAND, mute_->isSelected() ? 0 : 1, "set_mute");
  });

  set_ = BaseButton::create();
  set_->setDefaultSkin(getImage(kAtlas, "set_button_up"));
  set_->setDownSkin(getImage(kAtlas, "set_button_down"));
  addChild(set_);
  set_->addEventListener(Event::TRIGGERED, [this](Event&) {
    bus().sendNotification(AppStr::SET_BUTTON_CLICK_COMMAND_PROXY,
                           std::static_pointer_cast<DisplayObject>(set_));
  });
  layout();
}

// The separator comes before the parts that depend on it: it bounds the strip for the mute and
// settings buttons and fixes the account button's right edge, and that button in turn places the
// offline mark. Controls are validated before their width is read, so the size matches their
// current label and icons.
void HeaderView::layout() {
  if (!set_) return;  // still being built
  auto middle = [this](DisplayObject& part) { part.setY((headerH_ - part.height()) / 2); };
  logo_->validate();
  logo_->setX(10);
  middle(*logo_);
  name_->setX(10 + logo_->width() + 60);
  middle(*name_);
  separator_->setX(AppStr::W - kToolboxColumn);
  middle(*separator_);

  mute_->validate();
  set_->validate();
  const double stripLeft = separator_->x() + separator_->width();
  const double pair = mute_->width() + 60 + set_->width();
  // Centres the two buttons and their gap of 60 in the strip. With a separator 4 wide the strip
  // starts at 1574 + 4 = 1578 and is 470 wide; buttons of 80 make a pair of 220, so mute stands at
  // 1578 + 125 = 1703.
  mute_->setX(stripLeft + (AppStr::W - stripLeft - pair) / 2);
  set_->setX(mute_->x() + mute_->width() + 60);
  middle(*mute_);
  middle(*set_);

  headButton->validate();
  // The right edge stays 30 units from the separator, so a longer name grows to the left.
  headButton->setX(separator_->x() - headButton->width() - 30);
  middle(*headButton);
  offline_->setX(headButton->x() - offline_->width() - 10);
  middle(*offline_);
}

void HeaderView::showOffline(bool offline) {
  offline_->setVisible(offline);
  layout();
}

// A new icon can change the button's width, hence the new layout.
void HeaderView::setHeadIcons(std::shared_ptr<DisplayObject> up, std::shared_ptr<DisplayObject> down) {
  headButton->setDefaultIcon(std::move(up));
  headButton->setDownIcon(std::move(down));
  layout();
}

std::shared_ptr<Image> HeaderView::genderIcon(const char* name) {
  auto icon = getImage(kAtlas, name);
  auto reference = getImage(kAtlas, "head_button_up");
  // Both sides follow the reference image, so the icon takes its proportions: a reference of 80 ×
  // 80 gives 60 × 60.
  icon->setWidth(reference->width() * 0.75);
  icon->setHeight(reference->height() * 0.75);
  return icon;
}

void HeaderView::changeHeader(int gender) {
  auto icon = genderIcon(gender == 1 ? "header_man" : "header_lady");
  // One image serves both states, so a press leaves the icon as it is.
  setHeadIcons(icon, icon);
}

void HeaderView::showMuted(bool muted) {
  // Relies on the change event being raised inside setSelected(), while the flag is up.
  quiet_ = true;
  mute_->setSelected(muted);
  quiet_ = false;
}

void HeaderView::changeState(const std::shared_ptr<UserData>& userData, bool isLogin) {
  if (!isLogin || !userData) {
    // A new number makes the answer to a fetch still under way stale, so it cannot put the avatar
    // back after logout.
    ++avatarRequest_;
    offline_->setVisible(false);
    headButton->setLabel(Locale::getInstance().getProperty("not_logged"));
    setHeadIcons(getImage(kAtlas, "head_button_up"), getImage(kAtlas, "head_button_down"));
    return;
  }
  headButton->setLabel(userData->shownName());
  const std::string url = userData->usericon;
  if (url.empty()) {
    updateIcon();
    layout();
    return;
  }
  // Fetched anew each time; only web addresses, only a picture of bounded size.
  const std::uint64_t request = ++avatarRequest_;
  // The number was taken before this test, so an address that is turned down still cancels an
  // earlier fetch.
  if (!fetchable(url)) {
    updateIcon();
    layout();
    return;
  }
  auto httpRequest = platform::runtime::HttpRequest::get(url);
  // 2 << 20 is 2,097,152 bytes.
  httpRequest.maxBytes = kAvatarMaxBytes;
  // The reply may come after the header is gone; a weak pointer neither keeps it alive nor
  // dangles.
  std::weak_ptr<HeaderView> weak = std::static_pointer_cast<HeaderView>(shared_from_this());
  platform::runtime::HttpClient::instance().send(std::move(httpRequest),
                                                 [weak, request](platform::runtime::HttpResponse& response) {
                                                   auto self = weak.lock();
                                                   if (!self || !response.ok()) return;
                                                   self->avatarArrived(request, response.text());
                                                 });
  // The name has already changed, so the parts are placed now without waiting for the picture.
  layout();
}

void HeaderView::avatarArrived(std::uint64_t request, const std::string& bytes) {
  // A late answer (another fetch started, or a logout came between) is dropped.
  if (request != avatarRequest_ || !UserData::isLogin()) return;
  auto texture = platform::display::Texture::fromBytes(bytes.data(), bytes.size());
  if (!texture) return;  // no picture: the icon stays as it was
  avatarTexture_ = std::move(texture);
  updateIcon();
}

// Works from the shared user record, not from the one given to changeState(), so the shared record
// must be up to date first.
void HeaderView::updateIcon() {
  auto record = UserData::getInstance();
  if (!record->usericon.empty() && avatarTexture_) {
    auto mask = getImage(kAtlas, "head_button_mask");
    // The holder and its image are made once and reused for later avatars.
    if (!avatarHolder_) {
      avatarHolder_ = platform::display::Sprite::create();
      avatarImage_ = Image::create(avatarTexture_);
      avatarHolder_->addChild(avatarImage_);
    }
    avatarImage_->setTexture(avatarTexture_);
    // The size has to follow the new texture before the scale is worked out: a picture 384 wide
    // under a mask 96 wide gets 0.25.
    avatarImage_->readjustSize();
    const double w = avatarImage_->texture()->width();
    if (w > 0) avatarImage_->setScale(mask->width() / w);
    avatarHolder_->setMask(mask);
    setHeadIcons(avatarHolder_, avatarHolder_);
    return;
  }
  // Letting the picture go makes userIconBitmapData() null again.
  avatarTexture_.reset();
  changeHeader(record->gender);
}

}  // namespace physics
