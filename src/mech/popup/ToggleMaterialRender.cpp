/*
 * Shows one list entry as a toggle button whose icon tells whether the entry is selected. build
 * must run before the other methods, since they use the skin and button it makes; create sees to
 * that. New data or a new selection goes to the base class first, and showState then copies the
 * result to the button. entry hands the data back with the current selection in it.
 */
#include "mech/popup/ToggleMaterialRender.h"

#include "mech/popup/PopupRowLabel.h"
#include "physics/model/Locale.h"
#include "physics/utils/SkinConfig.h"

namespace mech {

using platform::core::Value;

std::shared_ptr<ToggleMaterialRender> ToggleMaterialRender::create() {
  auto r = std::shared_ptr<ToggleMaterialRender>(new ToggleMaterialRender());
  r->build(kClassName);
  return r;
}

void ToggleMaterialRender::build(const char* skinTarget) {
  skin = std::dynamic_pointer_cast<skin::ToggleMaterialRenderSkin>(
      physics::SkinConfig::getInstance().getSkinByName(skinTarget));
  // A skin that is missing or of another type is replaced by a default one, so the code below can
  // use it without a null test.
  if (!skin) skin = std::make_shared<skin::ToggleMaterialRenderSkin>();
  platform::ui::ButtonParams p;
  p.defaultSkin = {};
  p.downSkin = {};
  p.font = skin->labelFont;
  p.size = skin->labelSize;
  // Keeps the low 24 bits, the RGB part: 0xFF336699 becomes 0x336699.
  p.color = static_cast<std::uint32_t>(skin->labelColor) & 0xFFFFFF;
  p.iconPosition = platform::ui::ButtonParams::IconPosition::Left;
  p.gap = kLabelShift;
  p.horizontalAlign = platform::ui::ButtonParams::Align::Start;
  button_ = platform::ui::ToggleButton::create(p);
  // The list's selection decides the state, never the button.
  button_->setToggle(false);
  addChild(button_);
  showState();
}

void ToggleMaterialRender::showState() {
  button_->setSelected(isSelected());
  button_->setDefaultIcon(PopupRowLabel::image(isSelected() ? skin->seleIcon : skin->defIcon));
  invalidate();
}

void ToggleMaterialRender::showName() {
  button_->setName("");
  // An entry without a name gets an empty label and is not looked up in the locale.
  button_->setLabel(data().value()["name"].isNullish()
                        ? ""
                        : physics::Locale::getInstance().getProperty(data().value()["name"].toString()));
  button_->validate();
}

void ToggleMaterialRender::setSelected(bool on) {
  ListItemRenderer::setSelected(on);
  showState();
}

void ToggleMaterialRender::setData(platform::core::Body data) {
  // Read before data is moved from on the next line.
  const bool on = data.value()["isSelected"].toBool();
  ListItemRenderer::setData(std::move(data));
  // The base version is called directly, because the override here would run showState before the
  // name is set.
  ListItemRenderer::setSelected(on);
  showName();
  showState();
}

Value ToggleMaterialRender::entry() const {
  Value e = data().value();
  e["isSelected"] = isSelected();
  return e;
}

void ToggleMaterialRender::draw() {
  // Validated first, so the size taken from the button below matches its current label and icon.
  button_->validate();
  // Only the button: anything else a pass left behind goes.
  while (numChildren() > 1) removeChildAt(1);
  setActualSize(button_->width(), button_->height());
}

}  // namespace mech
