/*
 * Scrolls a content sprite inside a clipped panel. Drags and wheel steps both end in
 * setVerticalScrollPosition, which clamps the position, shifts the content up by it, moves the
 * thumb and reports a change. A drag sets the position directly, a wheel step through a tween, and
 * a new touch or wheel step first stops a tween still running. Layout measures the content and
 * clamps again, so the position stays in range when the content shrinks.
 */
#include "physics/base/BasePanelScreen.h"

#include <algorithm>

#include "physics/manager/RManager.h"
#include "physics/manager/TextureStr.h"
#include "platform/display/Juggler.h"
#include "platform/display/MouseWheelEvent.h"
#include "platform/display/TouchEvent.h"

namespace physics {

using platform::display::Juggler;
using platform::display::MouseWheelEvent;
using platform::display::Touch;
using platform::display::TouchEvent;
using platform::display::TouchPhase;
using platform::display::Tween;

std::shared_ptr<BasePanelScreen> BasePanelScreen::create() {
  auto panel = std::shared_ptr<BasePanelScreen>(new BasePanelScreen());
  // The panel owns its listeners, so they hold it weakly; a strong pointer would form a cycle and
  // keep the panel alive.
  std::weak_ptr<BasePanelScreen> weak = panel;
  panel->addEventListener(TouchEvent::TOUCH, [weak](platform::display::Event& e) {
    if (auto self = weak.lock()) self->onTouch(static_cast<TouchEvent&>(e));
  });
  panel->addEventListener(MouseWheelEvent::MOUSE_WHEEL, [weak](platform::display::Event& e) {
    if (auto self = weak.lock()) self->onWheel(static_cast<MouseWheelEvent&>(e));
  });
  return panel;
}

BasePanelScreen::BasePanelScreen() : content_(platform::display::Sprite::create()) {
  addChild(content_);
  thumb_ =
      BaseScale9Image::create(RManager::getInstance().getTexture(TextureStr::TEXTURE_ATLAS1, kThumbTexture));
  thumb_->setTouchable(false);
  thumb_->setAlpha(0);
  addChild(thumb_);
}

double BasePanelScreen::maxVerticalScrollPosition() const {
  // Measured in the content's own coordinates, so the present scroll offset does not change the
  // result.
  auto bounds = content_->getBounds(content_.get());
  return std::max(0.0, bounds.bottom() - actualHeight());
}

void BasePanelScreen::setVerticalScrollPosition(double units) {
  const double before = position_;
  position_ = std::clamp(units, 0.0, maxVerticalScrollPosition());
  content_->setY(-position_);
  // Runs even when the position is unchanged, because draw() relies on it to refit the thumb after
  // a size change.
  placeBar();
  if (position_ != before) dispatchEventWith(SCROLL);
}

void BasePanelScreen::stopScrolling() {
  if (scrollTween_) Juggler::instance().remove(scrollTween_.get());
  scrollTween_.reset();
}

void BasePanelScreen::draw() {
  auto bounds = content_->getBounds(content_.get());
  setActualSize(std::max(0.0, bounds.right()), std::max(0.0, bounds.bottom()));
  setClipRect(platform::display::Rectangle{0, 0, actualWidth(), actualHeight()});
  setVerticalScrollPosition(position_);
}

platform::display::DisplayObject* BasePanelScreen::hitTest(const platform::display::Point& local, bool forTouch) {
  if (auto* hit = Control::hitTest(local, forTouch)) return hit;
  return hitTestBox(local, forTouch);
}

void BasePanelScreen::placeBar() {
  double h = actualHeight(), contentH = h + maxVerticalScrollPosition();
  // Nothing to scroll. Returning here also keeps the division by the maximum position below from
  // dividing by zero.
  if (h <= 0 || contentH <= h) {
    thumb_->setVisible(false);
    return;
  }
  thumb_->setVisible(true);
  // The thumb takes the visible share of the height but is never shorter than its texture. With h
  // 400 and content 1000 it is 160 high, and at position 300 of 600 it sits at y 120.
  double thumbH =
      std::max(thumb_->textures() ? thumb_->textures()->texture()->height() : 0.0, h * h / contentH);
  thumb_->setHeight(thumbH);
  thumb_->setX(actualWidth() - thumb_->width());
  thumb_->setY((h - thumbH) * position_ / maxVerticalScrollPosition());
}

void BasePanelScreen::showBar() {
  if (fadeTween_) Juggler::instance().remove(fadeTween_.get());
  fadeTween_.reset();
  thumb_->setAlpha(1);
}

void BasePanelScreen::fadeBar() {
  if (fadeTween_) Juggler::instance().remove(fadeTween_.get());
  fadeTween_ = Tween::create(thumb_, kBarFadeSeconds);
  fadeTween_->fadeTo(0);
  Juggler::instance().add(fadeTween_);
}

void BasePanelScreen::onTouch(TouchEvent& e) {
  if (touchId_ < 0) {
    auto t = e.getTouch(*this, TouchPhase::Began);
    if (!t) return;
    stopScrolling();
    touchId_ = t->id();
    // Taken in the panel's space, not the content's, which moves during the drag and would distort
    // the distance.
    touchStartY_ = t->getLocation(*this).y;
    positionAtTouch_ = position_;
    return;
  }
  // Only the touch that began the drag is followed; others are ignored until it ends.
  auto t = e.getTouch(*this, std::nullopt, touchId_);
  if (!t) return;
  if (t->phase() == TouchPhase::Moved) {
    showBar();
    setVerticalScrollPosition(positionAtTouch_ - (t->getLocation(*this).y - touchStartY_));
  } else if (t->phase() == TouchPhase::Ended) {
    touchId_ = -1;
    fadeBar();
  }
}

void BasePanelScreen::onWheel(MouseWheelEvent& e) {
  // Turning the wheel away from the user scrolls toward the top.
  double from = scrollTween_ ? wheelTarget_ : position_;
  double target = std::clamp(from - e.delta() * kWheelStep, 0.0, maxVerticalScrollPosition());
  // Must come after the start value is read, since it clears scrollTween_.
  stopScrolling();
  wheelTarget_ = target;
  showBar();
  std::weak_ptr<BasePanelScreen> weak = std::static_pointer_cast<BasePanelScreen>(shared_from_this());
  scrollTween_ = Tween::forOwner(weak, kWheelSeconds, "easeOut");
  scrollTween_->animate([weak] { return weak.lock() ? weak.lock()->position_ : 0.0; },
                        [weak](double v) {
                          if (auto self = weak.lock()) self->setVerticalScrollPosition(v);
                        },
                        target);
  scrollTween_->onComplete([weak] {
    if (auto self = weak.lock()) {
      self->scrollTween_.reset();
      self->fadeBar();
    }
  });
  Juggler::instance().add(scrollTween_);
}

}  // namespace physics
