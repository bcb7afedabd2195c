/*
 * Keeps one button per data item and rebuilds the whole row when the items, the factory or the
 * initializer change. Each button's trigger is passed on as the group's own event, carrying the
 * item at the same index. Layout validates the buttons first, since their sizes decide the
 * positions and the group's size.
 */
#include "platform/ui/ButtonGroup.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

// An item without a value, or an object without "label", gives an empty label.
std::string ButtonGroup::labelOf(const core::Body& item) {
  if (!item.hasValue()) return {};
  const core::Value& v = item.value();
  if (v.isString()) return v.asString();
  if (v.isObject() && v.has("label")) return v["label"].toString();
  return {};
}

void ButtonGroup::setDataProvider(std::vector<core::Body> items) {
  items_ = std::move(items);
  rebuild();
}

void ButtonGroup::rebuild() {
  for (auto& b : buttons_) b->removeFromParent(true);
  buttons_.clear();
  for (std::size_t i = 0; i < items_.size(); ++i) {
    std::shared_ptr<Button> b = factory_ ? factory_() : nullptr;
    if (!b) b = Button::create();
    if (initializer_)
      initializer_(*b, items_[i]);
    else
      b->setLabel(labelOf(items_[i]));
    // The group owns the button and the button owns this listener, so a strong pointer would keep
    // all of them alive in a cycle.
    std::weak_ptr<ButtonGroup> weak = std::static_pointer_cast<ButtonGroup>(shared_from_this());
    b->addEventListener(display::Event::TRIGGERED, [weak, i](display::Event&) {
      auto self = weak.lock();
      if (self && i < self->items_.size())
        self->dispatchEventWith(display::Event::TRIGGERED, false, self->items_[i]);
    });
    buttons_.push_back(b);
    addChild(b);
  }
  invalidate();
}

void ButtonGroup::draw() {
  bool horizontal = direction_ == Direction::Horizontal;
  std::size_t n = buttons_.size();
  double along = horizontal ? explicitWidth() : explicitHeight();
  double padAlong = horizontal ? padLeft_ + padRight_ : padTop_ + padBottom_;
  // Shared equally when the group's length is given.
  double share = NAN;
  // With a width of 330, padding of 10 on both sides, a gap of 20 and three buttons, each gets
  // (330 - 20 - 40) / 3 = 90. NAN means that no length was set.
  if (!std::isnan(along) && n > 0) share = (along - padAlong - gap_ * double(n - 1)) / double(n);
  double across = 0;
  for (auto& b : buttons_) {
    if (!std::isnan(share)) {
      if (horizontal)
        b->setWidth(share);
      else
        b->setHeight(share);
    }
    b->validate();
    across = std::max(across, horizontal ? b->height() : b->width());
  }
  double pos = horizontal ? padLeft_ : padTop_;
  for (auto& b : buttons_) {
    if (horizontal) {
      b->setX(pos);
      b->setY(padTop_);
      pos += b->width() + gap_;
    } else {
      // A column's buttons are as wide as its widest one.
      b->setWidth(across);
      // The height is read after the new width has been laid out.
      b->validate();
      b->setX(padLeft_);
      b->setY(pos);
      pos += b->height() + gap_;
    }
  }
  // The loop adds a gap after the last button too, so one is taken off: 10 + 3 * 110 - 20 + 10 =
  // 330.
  double length = (n > 0 ? pos - gap_ : pos) + (horizontal ? padRight_ : padBottom_);
  if (horizontal)
    setActualSize(length, padTop_ + across + padBottom_);
  else
    setActualSize(padLeft_ + across + padRight_, length);
}

}  // namespace platform::ui
