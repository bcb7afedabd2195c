/*
 * Runs the deferred layout of a control. Setters and child changes only mark it invalid; asking
 * for its bounds, hit testing its box or rendering it calls validate(), which runs draw() once for
 * the pending mark. draw() reports what it measured through setActualSize(), where an explicit
 * size wins.
 */
#include "platform/ui/Control.h"

#include "platform/core/ErrorBorder.h"
#include "platform/display/Painter.h"
#include "platform/ui/BoxBounds.h"

namespace platform::ui {

void Control::setWidth(double w) {
  // NaN never equals itself, so clearing a width that is already clear needs its own test to avoid
  // a needless pass.
  if (explicitWidth_ == w || (std::isnan(w) && std::isnan(explicitWidth_))) return;
  explicitWidth_ = w;
  invalidate();
}

void Control::setHeight(double h) {
  if (explicitHeight_ == h || (std::isnan(h) && std::isnan(explicitHeight_))) return;
  explicitHeight_ = h;
  invalidate();
}

void Control::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  invalidate();
}

void Control::validate() {
  // A pass that reads the control's own size must not start another one.
  if (!invalid_ || validating_) return;
  validating_ = true;
  // Cleared before draw(), so an invalidate() made during the pass stays pending for the next
  // validate() instead of being lost.
  invalid_ = false;
  if (!std::isnan(explicitWidth_)) actualWidth_ = explicitWidth_;
  if (!std::isnan(explicitHeight_)) actualHeight_ = explicitHeight_;
  core::guard("control layout", [&] { draw(); });
  validating_ = false;
}

void Control::childAdded(display::DisplayObject&) {
  if (!validating_) invalidate();
}

void Control::childRemoved(display::DisplayObject&) {
  if (!validating_) invalidate();
}

void Control::setActualSize(double measuredW, double measuredH) {
  actualWidth_ = std::isnan(explicitWidth_) ? measuredW : explicitWidth_;
  actualHeight_ = std::isnan(explicitHeight_) ? measuredH : explicitHeight_;
}

display::Rectangle Control::getBounds(const display::DisplayObject* targetSpace) const {
  validateConst();
  return boxBounds(*this, actualWidth_, actualHeight_, targetSpace);
}

display::DisplayObject* Control::hitTestBox(const display::Point& local, bool forTouch) {
  validate();
  if (forTouch && (!visible() || !touchable())) return nullptr;
  if (clipRect() && !clipRect()->contains(local)) return nullptr;
  // The right and bottom edges are outside: at width 100, x = 99.9 hits and x = 100 misses.
  bool inside = local.x >= 0 && local.y >= 0 && local.x < actualWidth_ && local.y < actualHeight_;
  return inside ? this : nullptr;
}

void Control::render(display::Painter& painter) {
  validate();
  Sprite::render(painter);
}

}  // namespace platform::ui
