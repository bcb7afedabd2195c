/*
 * Supplies the default radio look and ties each radio to at most one group, held weakly so that
 * the radio does not keep it alive.
 */
#include "platform/ui/Radio.h"

namespace platform::ui {

ButtonParams Radio::defaultParams() {
  ButtonParams p;
  // Transparent, so the box and label take touches across the whole radio.
  p.defaultSkin = Skins::quad(1, 1, 0x000000, 0);
  p.downSkin = {};
  p.defaultIcon = Skins::quad(36, 36, 0x5A6A78);
  p.downIcon = Skins::quad(36, 36, 0x7A8A98);
  p.defaultSelectedIcon = Skins::quad(36, 36, 0x2F8FD8);
  p.iconPosition = ButtonParams::IconPosition::Left;
  p.gap = 10;
  p.size = 28;
  p.horizontalAlign = ButtonParams::Align::Start;
  return p;
}

void Radio::setToggleGroup(const std::shared_ptr<ToggleGroup>& group) {
  auto old = group_.lock();
  if (old == group) return;
  // Leaves the old group before joining the next, so the two never both list this radio.
  if (old) old->removeItem(this);
  group_ = group;
  if (group) group->addItem(std::static_pointer_cast<Radio>(shared_from_this()));
}

void Radio::trigger() {
  auto g = group_.lock();
  if (isSelected() && g && g->isSelectionRequired()) {
    // Bypasses the ToggleButton step, so the tap still triggers the button but cannot deselect it.
    Button::trigger();
    return;
  }
  ToggleButton::trigger();
}

}  // namespace platform::ui
