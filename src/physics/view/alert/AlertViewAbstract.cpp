/*
 * Assembles an alert from overridable factories and lays out its title, body and buttons around
 * the measured size of its background. build() must run first: it creates the background and sets
 * bgW, bgH and titleBgHeight, which the later placement methods read. The body text and picture
 * come afterwards through the update methods, the text before the picture, because the picture's
 * placement also moves the text. Button events end in the two callbacks, which the presenter sets.
 */
#include "physics/view/alert/AlertViewAbstract.h"

#include "physics/manager/TextureStr.h"
#include "physics/model/Locale.h"

namespace physics {

using platform::display::DisplayObject;
using platform::display::TextField;

AlertViewAbstract::AlertViewAbstract(std::string titleString) : titleString_(std::move(titleString)) {}

std::shared_ptr<BaseScale9Image> AlertViewAbstract::alertBackgroundSkin() {
  auto image = BaseScale9Image::create(
      getTexture(TextureStr::TEXTURE_ATLAS1,
                 alertBackgroundSkinBgString.empty() ? "popup_bg_skin" : alertBackgroundSkinBgString));
  image->setWidth(alertBackgroundSkinWidth > 0 ? alertBackgroundSkinWidth : 550);
  image->setHeight(alertBackgroundSkinHeight > 0 ? alertBackgroundSkinHeight : 350);
  return image;
}

std::shared_ptr<BaseScale9Image> AlertViewAbstract::alertBackgroundTitleSkin() {
  auto image = BaseScale9Image::create(getTexture(TextureStr::TEXTURE_ATLAS1, "popup_bg_title_skin"));
  image->setWidth(550);
  image->setHeight(111);
  return image;
}

// The up and down picture names fall back separately, so a subclass may replace one and keep the
// default for the other.
std::shared_ptr<BaseButton> AlertViewAbstract::makeButton(const std::string& label, const std::string& up,
                                                          const std::string& down) {
  auto button = BaseButton::create();
  button->setDefaultSkin(getImage(TextureStr::TEXTURE_ATLAS1, up.empty() ? "button_up" : up));
  button->setDownSkin(getImage(TextureStr::TEXTURE_ATLAS1, down.empty() ? "button_down" : down));
  // The caption in the shell's navy: the button pictures are light.
  button->textFormat()->setColor(kButtonLabelColor);
  button->setLabel(label);
  return button;
}

std::shared_ptr<BaseButton> AlertViewAbstract::okButton() {
  return makeButton(okButtonLabel.empty() ? Locale::getInstance().getProperty("ok") : okButtonLabel,
                    okButtonDefaultSkin, okButtonDownSkin);
}

std::shared_ptr<BaseButton> AlertViewAbstract::cancelButton() {
  return makeButton(
      cancelButtonLabel.empty() ? Locale::getInstance().getProperty("cancel") : cancelButtonLabel,
      cancelButtonDefaultSkin, cancelButtonDownSkin);
}

// Calls virtual factories, so it cannot run from the base constructor: there the overrides and
// settings of a subclass would not be in effect yet. Children are added from back to front.
void AlertViewAbstract::build() {
  _alertBackgroundSkin = alertBackgroundSkin();
  addChild(_alertBackgroundSkin);
  bgW = _alertBackgroundSkin->width();
  bgH = _alertBackgroundSkin->height();

  _alertBackgroundTitleSkin = alertBackgroundTitleSkin();
  // A subclass may return null for no title bar; titleBgHeight then stays 0 and bgH is the body's
  // height alone.
  if (_alertBackgroundTitleSkin) {
    _alertBackgroundTitleSkin->setWidth(bgW);
    addChild(_alertBackgroundTitleSkin);
    titleBgHeight = _alertBackgroundTitleSkin->height();
    // From here bgH spans bar and body, and the body moves down below the bar. With the defaults,
    // 350 + 111 = 461 and the body starts at y 111.
    bgH += titleBgHeight;
    _alertBackgroundSkin->setY(titleBgHeight);
  }

  if (!titleString_.empty()) {
    titleTextField_ = TextField::create(10, 10, titleString_);
    titleTextField_->setFontSize(35);
    titleTextField_->setColor(0xFFFFFF);
    titleTextField_->setAutoSize(TextField::AutoSize::Both);
    titleTextField_->setTouchable(false);
    addChild(titleTextField_);
    placeTitle();
  }

  _okButton = okButton();
  _cancelButton = cancelButton();
  auto listen = [this](const std::shared_ptr<BaseButton>& button) {
    if (!button) return;
    // Validated before the widths are read below for centring. With the default bgH of 461 the
    // button's top is at 461 - 150 = 311.
    button->validate();
    button->setY(bgH - kButtonsFromBottom);
    button->addEventListener("triggered", [this](platform::display::Event& e) { buttonTriggered(e); });
    addChild(button);
  };
  listen(_okButton);
  listen(_cancelButton);
  if (_okButton && _cancelButton) {
    // Centres both buttons and their gap as one block: at bgW 550 and two buttons 150 wide, total
    // is 400, so OK starts at 75 and Cancel at 75 + 150 + 100 = 325, leaving 75 free on either
    // side.
    const double total = _okButton->width() + _cancelButton->width() + kButtonGap;
    _okButton->setX(bgW / 2 - total / 2);
    _cancelButton->setX(_okButton->x() + _okButton->width() + kButtonGap);
  } else if (_okButton) {
    _okButton->setX(bgW / 2 - _okButton->width() / 2);
  } else if (_cancelButton) {
    _cancelButton->setX(bgW / 2 - _cancelButton->width() / 2);
  }
}

void AlertViewAbstract::placeTitle() {
  const double h = titleTextField_->height();
  titleTextField_->setX(bgW / 2 - titleTextField_->width() / 2);
  // The title's middle sits 7 units below the bar's middle: a bar of 111 and a text 41 high give
  // 55.5 + 7 - 20.5 = 42.
  titleTextField_->setY(titleBgHeight / 2 + 7 - h / 2);
}

void AlertViewAbstract::buttonTriggered(platform::display::Event& event) {
  if (_okButton && event.target() == _okButton.get()) {
    if (okButtonCallback) okButtonCallback();
  } else if (cancelButtonCallback) {
    cancelButtonCallback();
  }
}

// Needs the background made by build(), since its width sets the wrapping width. bodyTextColor is
// read once, when the field is made.
std::shared_ptr<TextField> AlertViewAbstract::bodyTextField() {
  if (!bodyTextField_) {
    bodyTextField_ = TextField::create(_alertBackgroundSkin->width() - 20, 10);
    bodyTextField_->setFontName("Verdana");
    bodyTextField_->setFontSize(25);
    bodyTextField_->setColor(bodyTextColor);
    bodyTextField_->setBold(false);
    bodyTextField_->setHAlign("left");
    bodyTextField_->setVAlign("center");
    bodyTextField_->setWordWrap(true);
    bodyTextField_->setAutoSize(TextField::AutoSize::Vertical);
    bodyTextField_->setTouchable(false);
  }
  return bodyTextField_;
}

void AlertViewAbstract::updateBodyTextField(const std::string& text) {
  auto field = bodyTextField();
  if (text.empty()) {
    field->removeFromParent();
    return;
  }
  // The picture leaves the display but stays in bodyDisplayObject_. Clearing the text returns
  // earlier and leaves the picture where it is.
  if (bodyDisplayObject_) bodyDisplayObject_->removeFromParent();
  field->setText(text);
  addChild(field);
  placeBody();
}

void AlertViewAbstract::placeBody() {
  auto field = bodyTextField();
  field->setWidth(_alertBackgroundSkin->width() - 20);
  // Centres by the width of the text itself: the field is nearly as wide as the background and
  // aligned left, so a short text centred by field width would stand at the left. A text 200 wide
  // on a 550 background gets x 175.
  const double textW = field->textBounds().width;
  field->setX(bgW / 2 - textW / 2);
  field->setY(bgH / 2 - field->height() / 2 - 20);
}

void AlertViewAbstract::updateBodyDisplayObject(std::shared_ptr<DisplayObject> picture) {
  if (bodyDisplayObject_) bodyDisplayObject_->removeFromParent();
  bodyDisplayObject_ = std::move(picture);
  if (!bodyDisplayObject_) return;
  bodyDisplayObject_->setX(bgW / 2 - bodyDisplayObject_->width() / 2);
  addChild(bodyDisplayObject_);
  // Picture on top, 25 above the text, the pair centred on bgH. A prompt
  // without text centres the picture alone.
  auto field = bodyTextField();
  // The text counts only while it is on display, because updateBodyTextField can take the field
  // off without clearing its string.
  const bool text = field->parent() == this && !field->text().empty();
  const double textH = text ? field->height() : 0;
  const double gap = text ? kPictureGap : 0;
  const double total = bodyDisplayObject_->height() + textH + gap;
  // With bgH 350, a picture 100 high and a text 50 high, total is 175: the picture goes to 87.5
  // and the text to 87.5 + 100 + 25 = 212.5.
  bodyDisplayObject_->setY(bgH / 2 - total / 2);
  if (text) field->setY(bodyDisplayObject_->y() + bodyDisplayObject_->height() + gap);
}

void AlertViewAbstract::changeTitleText(const std::string& text) {
  // An alert made without a title has no field, so the call does nothing; otherwise the title is
  // centred again for its new width.
  if (!titleTextField_) return;
  titleTextField_->setText(text);
  placeTitle();
}

void AlertViewAbstract::changeOkButtonLabel(const std::string& text) {
  if (_okButton) _okButton->setLabel(text);
}

void AlertViewAbstract::changeCancelButtonLabel(const std::string& text) {
  if (_cancelButton) _cancelButton->setLabel(text);
}

}  // namespace physics
