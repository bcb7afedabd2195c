/*
 * Stores the new selection before sending CHANGE, so listeners read the new state;
 * Button::trigger() runs before the flip.
 */
#include "platform/ui/ToggleButton.h"

namespace platform::ui {

void ToggleButton::setSelected(bool on) {
  if (on == selected_) return;
  selected_ = on;
  invalidate();
  dispatchEventWith(display::Event::CHANGE);
}

void ToggleButton::trigger() {
  Button::trigger();
  if (toggle_) setSelected(!selected_);
}

}  // namespace platform::ui
