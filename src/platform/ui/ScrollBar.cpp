/*
 * Turns a range, a page and a value into the length and place of one thumb. setRange() and
 * setValue() store their numbers and invalidate only on a change. draw() then works out the
 * geometry from that state and the explicit size along the bar's direction.
 */
#include "platform/ui/ScrollBar.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Quad.h"

namespace platform::ui {

ScrollBar::Factory ScrollBar::defaultThumbFactory() {
  return [] {
    auto q = display::Quad::create(10, 40, 0x5A6A78);
    q->setAlpha(0.8);
    return std::static_pointer_cast<display::DisplayObject>(q);
  };
}

std::shared_ptr<ScrollBar> ScrollBar::create(Direction direction, Factory thumbFactory) {
  return std::shared_ptr<ScrollBar>(new ScrollBar(direction, std::move(thumbFactory)));
}

ScrollBar::ScrollBar(Direction direction, Factory thumbFactory) : direction_(direction) {
  if (!thumbFactory) thumbFactory = defaultThumbFactory();
  thumb_ = thumbFactory();
  if (!thumb_) thumb_ = defaultThumbFactory()();
  // Measured once, before draw() starts to stretch the thumb.
  thumbThickness_ = direction_ == Direction::Vertical ? thumb_->width() : thumb_->height();
  addChild(thumb_);
  setTouchable(false);
}

void ScrollBar::setRange(double minimum, double maximum, double page) {
  if (minimum == min_ && maximum == max_ && page == page_) return;
  min_ = minimum;
  max_ = std::max(minimum, maximum);
  page_ = std::max(0.0, page);
  invalidate();
}

void ScrollBar::setValue(double v) {
  if (v == value_) return;
  // Kept unclamped, because draw() needs to know how far the value lies outside the range.
  value_ = v;
  invalidate();
}

void ScrollBar::draw() {
  bool vertical = direction_ == Direction::Vertical;
  double length = vertical ? explicitHeight() : explicitWidth();
  if (std::isnan(length)) length = 0;
  double range = max_ - min_;
  // The thumb shows the visible share; past either end it shrinks, as the
  // view has run out of content on that side.
  double thumbLen = range > 0 && page_ > 0 ? length * page_ / (range + page_) : length;
  double over = value_ < min_ ? min_ - value_ : value_ > max_ ? value_ - max_ : 0;
  // Length 200, page 200 and range 0 to 600 give a thumb of 50; at value 620 it is 30 long and
  // starts at 170. Capping the minimum at the bar's length keeps the thumb from outgrowing a short
  // bar.
  thumbLen = std::max(std::min(minThumb_, length), thumbLen - over);
  double ratio = range > 0 ? std::clamp((value_ - min_) / range, 0.0, 1.0) : 0;
  double pos = (length - thumbLen) * ratio;
  if (vertical) {
    thumb_->setHeight(thumbLen);
    thumb_->setX(0);
    thumb_->setY(pos);
    setActualSize(thumbThickness_, length);
  } else {
    thumb_->setWidth(thumbLen);
    thumb_->setX(pos);
    thumb_->setY(0);
    setActualSize(length, thumbThickness_);
  }
}

}  // namespace platform::ui
