/*
 * Builds the frame of a modal window once, then retitles, shows and hides it. build() stacks the
 * backgrounds, the title and the clipped content, and records bgW, bgH and titleBgHeight, from
 * which everything later is placed, so the title and button methods need it to have run. Title-bar
 * buttons are made when first asked for and so lie above the content. Showing and hiding report to
 * ModalLayers through opened() and closed().
 */
#include "physics/view/popup_view/PopupViewAbstract.h"

#include "physics/data/AppStr.h"
#include "physics/manager/TextureStr.h"
#include "physics/view/popup_view/ModalLayers.h"
#include "platform/display/Juggler.h"
#include "platform/display/Tween.h"

namespace physics {

using platform::display::Quad;
using platform::display::Sprite;
using platform::display::TextField;

namespace {
constexpr double kDefaultWidth = 1080;
// Scales with the stage: a height of 1536 gives a 1155 body, a height of 1152 gives 866.25.
constexpr double kDefaultHeightOf1536 = 1155;
constexpr double kDefaultTitleWidth = 550;
constexpr double kDefaultTitleHeight = 111;
constexpr double kTitleFontSize = 40;
constexpr double kTitleTextDrop = 7;
constexpr double kBackButtonDrop = 13;
constexpr double kFadeSeconds = 0.5;
constexpr double kDimAlpha = 0.45;
// 0 while the button has no current skin, so callers validate the button before they place it by
// this width.
double skinWidth(const BaseButton& button) { return button.currentSkin() ? button.currentSkin()->width() : 0; }
}  // namespace

std::shared_ptr<BaseScale9Image> PopupViewAbstract::alertBackgroundSkin() {
  const std::string name =
      alertBackgroundSkinBgString.empty() ? "popup_bg_skin" : alertBackgroundSkinBgString;
  auto image = BaseScale9Image::create(getTexture(TextureStr::TEXTURE_ATLAS1, name));
  // Zero and negative settings both fall back to the default.
  image->setWidth(alertBackgroundSkinWidth > 0 ? alertBackgroundSkinWidth : kDefaultWidth);
  image->setHeight(alertBackgroundSkinHeight > 0 ? alertBackgroundSkinHeight
                                                 : kDefaultHeightOf1536 / 1536.0 * AppStr::H());
  return image;
}

std::shared_ptr<BaseScale9Image> PopupViewAbstract::alertBackgroundTitleSkin() {
  const std::string name =
      alertBackgroundTitleSkinBgString.empty() ? "popup_bg_title_skin" : alertBackgroundTitleSkinBgString;
  auto image = BaseScale9Image::create(getTexture(TextureStr::TEXTURE_ATLAS1, name));
  image->setWidth(alertBackgroundTitleSkinWidth > 0 ? alertBackgroundTitleSkinWidth : kDefaultTitleWidth);
  image->setHeight(alertBackgroundTitleSkinHeight > 0 ? alertBackgroundTitleSkinHeight : kDefaultTitleHeight);
  return image;
}

void PopupViewAbstract::build() {
  _alertBackgroundSkin = alertBackgroundSkin();
  addChild(_alertBackgroundSkin);
  // Kept apart from bgH, which grows by the title bar below while the panel is sized from the body
  // alone.
  const double bodyH = _alertBackgroundSkin->height();
  bgW = _alertBackgroundSkin->width();
  bgH = bodyH;

  _alertBackgroundTitleSkin = alertBackgroundTitleSkin();
  // Without a title bar titleBgHeight stays 0 and the body stays at the top. With a 111 bar over a
  // 1155 body, the body moves down to 111 and bgH becomes 1266.
  if (_alertBackgroundTitleSkin) {
    _alertBackgroundTitleSkin->setWidth(bgW);
    addChild(_alertBackgroundTitleSkin);
    titleBgHeight = _alertBackgroundTitleSkin->height();
    bgH += titleBgHeight;
    _alertBackgroundSkin->setY(titleBgHeight);
  }

  titleTextField_ = TextField::create(bgW, titleBgHeight);
  titleTextField_->setFontName("Verdana");
  titleTextField_->setFontSize(kTitleFontSize);
  titleTextField_->setColor(0xFFFFFF);
  titleTextField_->setHAlign("center");
  titleTextField_->setVAlign("center");
  titleTextField_->setTouchable(false);
  addChild(titleTextField_);

  bodyScrollContainer = BasePanelScreen::create();
  const double panelW = bgW - 40, panelH = bodyH - 100;
  bodyScrollContainer->setSize(panelW, panelH);
  bodyScrollContainer->setX((bgW - panelW) / 2);
  // The panel is 100 shorter than the body and starts 28.5 below the title bar, which leaves 71.5
  // under it: for a 1155 body, 556 - 527.5 = 28.5.
  bodyScrollContainer->setY(titleBgHeight + (bodyH - 43) / 2 - panelH / 2);

  contentDisplayObjectContainer = Sprite::create();
  // Invisible, but it spans the whole popup beneath the scrolling body, so the container has a
  // touch surface where the body has nothing.
  auto catcher = Quad::create(bgW, bgH, 0x000000);
  catcher->setAlpha(0);
  contentDisplayObjectContainer->addChild(catcher);
  contentDisplayObjectContainer->addChild(bodyScrollContainer);
  // With bgW 1080 the content shows from x 15 to 1064. A child moved to bgW or -bgW is therefore
  // hidden, so subclasses can park panes there.
  contentDisplayObjectContainer->setClipRect(platform::display::Rectangle{15, 0, bgW - 31, bgH});
  addChild(contentDisplayObjectContainer);
}

void PopupViewAbstract::setTitleTextFieldText(const std::string& text) {
  titleTextField_->setText(text);
  // The field is as wide as the popup, so x 0 with centred alignment centres any text.
  titleTextField_->setX(0);
  titleTextField_->setY(kTitleTextDrop);
}

std::shared_ptr<BaseButton> PopupViewAbstract::makeTitleButton(const char* up, const char* down) {
  auto button = BaseButton::create();
  auto upSkin = BaseScale9Image::create(getTexture(TextureStr::TEXTURE_ATLAS1, up));
  button->setDefaultSkin(upSkin);
  button->setDownSkin(BaseScale9Image::create(getTexture(TextureStr::TEXTURE_ATLAS1, down)));
  button->textFormat()->setSize(28);
  button->textFormat()->setColor(0xA3A3A3);
  // Centres the up skin in the bar and lowers it: in a 111 bar a skin 60 high gets 55.5 - 30 + 10
  // = 35.5.
  button->setY(titleBgHeight / 2 - upSkin->height() / 2 + kButtonDrop);
  addChild(button);
  return button;
}

std::shared_ptr<BaseButton> PopupViewAbstract::leftButton() {
  if (!left_) {
    left_ = makeTitleButton("button_up", "button_down");
    left_->setX(kSideMargin);
    // Takes no touches until setLabel() gives it a text.
    left_->setTouchable(false);
    left_->addEventListener("triggered", [this](platform::display::Event&) {
      if (leftButtonTriggeredCallback) leftButtonTriggeredCallback();
    });
  }
  return left_;
}

std::shared_ptr<BaseButton> PopupViewAbstract::rightButton() {
  if (!right_) {
    right_ = makeTitleButton("button_up", "button_down");
    // Settles the current skin first; without one the width counts as 0 and the button would start
    // at the right margin.
    right_->validate();
    right_->setX(bgW - skinWidth(*right_) - kSideMargin);
    right_->setTouchable(false);
    right_->addEventListener("triggered", [this](platform::display::Event&) {
      // The right button is every popup's close button.
      if (rightButtonTriggeredCallback) rightButtonTriggeredCallback();
      // Comes after the callback, which therefore still finds the popup on the stage.
      removeFromDisplayList();
    });
  }
  return right_;
}

std::shared_ptr<BaseButton> PopupViewAbstract::backButton() {
  if (!back_) {
    back_ = makeTitleButton("back_button_up", "back_button_down");
    back_->setX(kSideMargin);
    back_->validate();
    const double skinH = back_->currentSkin() ? back_->currentSkin()->height() : 0;
    // Replaces the position from makeTitleButton(), as this button uses its own drop. It carries
    // no label, so it is touchable from the start.
    back_->setY(titleBgHeight / 2 - skinH / 2 + kBackButtonDrop);
    back_->setVisible(true);
    back_->setTouchable(true);
    back_->addEventListener("triggered", [this](platform::display::Event&) {
      if (backButtonTriggeredCallback) backButtonTriggeredCallback();
    });
  }
  return back_;
}

void PopupViewAbstract::setLabel(const std::shared_ptr<BaseButton>& button, const std::string& text) {
  button->setLabel(text);
  button->setVisible(!text.empty());
  button->setTouchable(!text.empty());
}

void PopupViewAbstract::setLeftButtonLabel(const std::string& text) { setLabel(leftButton(), text); }

void PopupViewAbstract::setRightButtonLabel(const std::string& text) {
  auto button = rightButton();
  setLabel(button, text);
  button->validate();
  // Placed again from the validated skin so that the right margin holds: with bgW 1080 and a skin
  // 160 wide, x is 890.
  button->setX(bgW - skinWidth(*button) - kSideMargin);
}

void PopupViewAbstract::fade(const std::shared_ptr<BaseButton>& button, bool in, bool tween) {
  if (!button) return;
  auto& juggler = platform::display::Juggler::instance();
  // Drops a fade still running, or two tweens would pull the alpha in opposite directions.
  juggler.removeTweens(button.get());
  if (!tween) {
    button->setVisible(in);
    // An earlier fade-out may have left the alpha at 0, which would keep a visible button unseen.
    if (in) button->setAlpha(1);
    return;
  }
  button->setVisible(true);
  auto fadeTween = platform::display::Tween::create(button, kFadeSeconds);
  fadeTween->fadeTo(in ? 1 : 0);
  std::weak_ptr<BaseButton> weak = button;
  fadeTween->onComplete([weak] {
    // A finished fade-in has alpha 1 and stays visible; a finished fade-out is hidden. The weak
    // pointer keeps this callback from prolonging the button's life.
    if (auto b = weak.lock(); b && b->alpha() <= 0) b->setVisible(false);
  });
  juggler.add(fadeTween);
}

void PopupViewAbstract::showBackButton(bool tween) {
  // The accessor makes the back button if needed, while left_ and right_ are passed as they are,
  // so a button nobody asked for is skipped, not created.
  fade(backButton(), true, tween);
  fade(left_, false, tween);
  fade(right_, false, tween);
}

void PopupViewAbstract::hideBackButton(bool tween) {
  fade(backButton(), false, tween);
  fade(left_, true, tween);
  fade(right_, true, tween);
}

void PopupViewAbstract::addToDisplayList(bool showTopBg) {
  setX(1024 - width() / 2);
  setY(AppStr::H() / 2.0 - height() / 2);
  auto top = ModalLayers::top();
  // Without an upper layer only the position changes, and ModalLayers is not told of an opening.
  if (!top) return;
  if (showTopBg) {
    if (!dim_) {
      dim_ = Quad::create(AppStr::W, AppStr::H(), 0x000000);
      dim_->setAlpha(kDimAlpha);
    }
    // Index 0 puts the dim quad behind everything in the layer, this popup included.
    top->addChildAt(dim_, 0);
  }
  // Already shown: moves to the top unchanged.
  top->addChild(std::static_pointer_cast<platform::display::DisplayObject>(shared_from_this()));
  ModalLayers::opened(this);
}

void PopupViewAbstract::removeFromDisplayList() {
  // The quad leaves the stage but is kept in dim_ for the next showing.
  if (dim_) dim_->removeFromParent();
  removeFromParent();
  ModalLayers::closed(this);
}

void PopupViewAbstract::knockDoor(const platform::core::Value&) {}

}  // namespace physics
