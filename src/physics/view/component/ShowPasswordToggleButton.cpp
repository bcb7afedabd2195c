/*
 * Builds the switch from an inner toggle button with two atlas icons and a grey label. The
 * selected state lives in that inner toggle alone, and its trigger listener turns each press into
 * a flip followed by a report to the owner's callback.
 */
#include "physics/view/component/ShowPasswordToggleButton.h"

#include "physics/manager/TextureStr.h"
#include "platform/ui/Skins.h"

namespace physics {

namespace {
constexpr double kSkinHeight = 40;
constexpr double kLabelSize = 25;
constexpr std::uint32_t kGrey = 0x959699;
}  // namespace

ShowPasswordToggleButton::ShowPasswordToggleButton() {
  toggle_ = BaseToggleButton::create();
  // The press flips the state itself, so the callback hears the state the
  // press made, not the one before it.
  toggle_->setToggle(false);
  toggle_->setDefaultSkin(platform::ui::Skins::quad(kWidth, kSkinHeight, 0xFFFFFF, 0)());
  auto up = getImage(TextureStr::TEXTURE_ATLAS1, "display_the_password_change_the_password_bg_icon_up");
  auto down = getImage(TextureStr::TEXTURE_ATLAS1, "display_the_password_change_the_password_bg_icon_down");
  // Taken from the icon and not from kSkinHeight, so a new picture changes the reported height.
  hh = up->height();
  toggle_->setDefaultIcon(up);
  toggle_->setDefaultSelectedIcon(down);
  toggle_->textFormat()->setSize(kLabelSize);
  toggle_->textFormat()->setColor(kGrey);
  toggle_->setLabel(getLocaleString("show"));
  addChild(toggle_);
  toggle_->addEventListener(platform::display::Event::TRIGGERED, [this](platform::display::Event&) {
    toggle_->setSelected(!toggle_->isSelected());
    // The callback is looked up at press time, so it may be set after construction; while unset,
    // the press still flips the state.
    if (buttonTriggeredCallback) buttonTriggeredCallback(toggle_->isSelected());
  });
}

}  // namespace physics
