/*
 * Stacks two text fields and an OK button, each placed from the bottom of the one above, and
 * connects their events. The constructor has addField build each field with its underline and
 * optional switch, then adds the button. The typed texts live only in the two inputs: the button's
 * listener reads them on a press, and the stage-removal listener clears them.
 */
#include "physics/view/component/TextInputPassWord.h"

#include "physics/base/BaseScale9Image.h"
#include "physics/data/AppStr.h"
#include "physics/manager/TextureStr.h"
#include "physics/view/popup_view/PopupViewAbstract.h"
#include "platform/ui/Skins.h"

namespace physics {

using platform::display::Event;
using platform::ui::TextInput;

namespace {
constexpr double kWidth = PopupViewAbstract::BUTTON_WIDTH;
constexpr double kField1Top = 30;
constexpr double kFieldGap = 60;   // from field 1's bottom to field 2's top
constexpr double kButtonGap = 80;  // from field 2's bottom to the OK button's top
constexpr double kFieldHeightOf1536 = 60;
constexpr double kMargin = 20;  // inside each field, left and right
constexpr double kUnderlineHeight = 2;
constexpr double kUnderlineAlpha = 0.5;
constexpr double kToggleBelowFieldTop = 10;
constexpr double kTextSize = 30;
constexpr double kButtonLabelSize = 30;
constexpr std::uint32_t kTextColor = 0x2E4A62;
constexpr std::uint32_t kPromptGrey = 0x959699;

// Grows as the stage gets lower: 60 units at a stage height of 1536, but 60 * 1536 / 1152 = 80 at
// 1152.
double fieldHeight() { return kFieldHeightOf1536 * 1536.0 / AppStr::H(); }
}  // namespace

TextInputPassWord::TextInputPassWord(const std::string& prompt1, const std::string& prompt2,
                                     const std::string& okLabel, bool mask1, bool mask2, bool toggle1,
                                     bool toggle2)
    : ww_(kWidth) {
  // At a stage height of 1536 this is 30 + 60 + 60 = 150, which puts the OK button at 150 + 60 +
  // 80 = 290.
  const double field2Top = kField1Top + fieldHeight() + kFieldGap;
  textInput1 = addField(prompt1, kField1Top, mask1, toggle1, toggle1_);
  textInput1->setMaxChars(kField1MaxChars);
  textInput1->setRestrict(kField1Restrict);
  textInput2 = addField(prompt2, field2Top, mask2, toggle2, toggle2_);
  textInput2->setMaxChars(kField2MaxChars);

  ok_ = BaseButton::create();
  ok_->setDefaultSkin(BaseScale9Image::create(getTexture(TextureStr::TEXTURE_ATLAS1, "alert_button_up")));
  ok_->setDownSkin(BaseScale9Image::create(getTexture(TextureStr::TEXTURE_ATLAS1, "alert_button_down")));
  ok_->textFormat()->setSize(kButtonLabelSize);
  ok_->setLabel(okLabel);
  // The size is set before the placing, because the centring and hh_ below read the button's own
  // width and height.
  ok_->setSize(kWidth, PopupViewAbstract::BUTTON_HEIGHT * AppStr::H() / 1536.0);
  ok_->setY(field2Top + fieldHeight() + kButtonGap);
  ok_->setX((kWidth - ok_->width()) / 2);
  addChild(ok_);
  hh_ = ok_->y() + ok_->height();
  ok_->addEventListener(Event::TRIGGERED, [this](Event&) {
    // The texts are passed on as typed, even when empty, so any check belongs to the receiver.
    if (okButtonTriggered) okButtonTriggered(textInput1->text(), textInput2->text());
  });

  // A closed popup keeps no typed account or password.
  addEventListener(Event::REMOVED_FROM_STAGE, [this](Event& e) {
    // Only the removal of the whole block counts; an event aimed at another object leaves the
    // texts alone.
    if (e.target() != this) return;
    textInput1->setText("");
    textInput2->setText("");
  });
}

// Returns the input already added to the display list. The switch comes back through the toggle
// reference, which stays untouched when withToggle is false, so the member passed in remains null.
std::shared_ptr<TextInput> TextInputPassWord::addField(const std::string& prompt, double y, bool masked,
                                                       bool withToggle,
                                                       std::shared_ptr<ShowPasswordToggleButton>& toggle) {
  const double height = fieldHeight();
  double width = kWidth;
  if (withToggle) {
    toggle = ShowPasswordToggleButton::create();
    // The switch sits flush with the right edge and the field gives up the same width, so the two
    // do not overlap.
    toggle->setX(kWidth - toggle->ww);
    toggle->setY(y + kToggleBelowFieldTop);
    width -= toggle->ww;
  }

  platform::ui::TextInputParams p;
  p.backgroundSkin = platform::ui::Skins::quad(width, height, 0xFFFFFF, 0);
  p.font = "Verdana";
  p.size = kTextSize;
  p.promptSize = kTextSize;
  p.color = kTextColor;
  p.promptColor = kPromptGrey;
  p.prompt = prompt;
  p.displayAsPassword = masked;
  p.paddingLeft = p.paddingRight = kMargin;
  auto input = TextInput::create(p);
  input->setSize(width, height);
  input->setY(y);
  addChild(input);

  auto underline = getImage(TextureStr::TEXTURE_ATLAS1, "line");
  // The line spans the full block, so it also runs beneath the switch when the field is narrowed.
  underline->setWidth(kWidth);
  underline->setHeight(kUnderlineHeight);
  underline->setAlpha(kUnderlineAlpha);
  underline->setY(y + height);
  underline->setTouchable(false);
  addChild(underline);

  // Added after the input and the underline, so the switch is drawn above both.
  if (toggle) {
    addChild(toggle);
    // A weak reference keeps the switch from owning the field; a press after the field is gone
    // does nothing.
    std::weak_ptr<TextInput> weak = input;
    toggle->buttonTriggeredCallback = [weak](bool shown) {
      if (auto field = weak.lock()) field->setDisplayAsPassword(!shown);
    };
  }
  return input;
}

}  // namespace physics
