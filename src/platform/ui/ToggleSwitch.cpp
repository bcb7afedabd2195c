/*
 * Runs a switch whose thumb position drives the look: layoutTracks() sizes the tracks and places
 * the labels from the thumb's current x. A touch is followed from Began to Ended in onTouch(),
 * which sets the state and then lets slideThumb() tween the thumb to its end. A change from code
 * skips the tween and sets placeThumb_, so that the next draw() puts the thumb there. The touch
 * id, the drag flag and the tween are shared by these paths, so each path clears what it
 * interrupts.
 */
#include "platform/ui/ToggleSwitch.h"

#include <algorithm>

#include "platform/display/Juggler.h"

namespace platform::ui {

using display::TouchEvent;
using display::TouchPhase;

ToggleSwitch::ToggleSwitch(const ToggleSwitchParams& p)
    : showLabels_(p.showLabels),
      padLeft_(p.paddingLeft),
      padRight_(p.paddingRight),
      duration_(p.toggleDuration),
      dragThreshold_(p.dragThreshold) {
  onTrack_ = Button::create(p.onTrack);
  addChild(onTrack_);
  if (p.hasOffTrack) {
    offTrack_ = Button::create(p.offTrack);
    addChild(offTrack_);
  }
  LabelParams lp;
  lp.size = 20;
  lp.textFormat = p.onTextFormat;
  onLabel_ = Label::create(lp);
  onLabel_->setText(p.onText);
  lp.textFormat = p.offTextFormat;
  offLabel_ = Label::create(lp);
  offLabel_->setText(p.offText);
  addChild(onLabel_);
  addChild(offLabel_);
  thumb_ = Button::create(p.thumb);
  addChild(thumb_);
  // A touch on any part (thumb or tracks) bubbles up to here.
  addEventListener(TouchEvent::TOUCH, [this](display::Event& e) { onTouch(static_cast<TouchEvent&>(e)); });
  addEventListener(display::Event::REMOVED_FROM_STAGE, [this](display::Event&) {
    if (touchId_ < 0) return;
    // A drag cut short: the thumb goes back to the state's end.
    touchId_ = -1;
    dragging_ = false;
    placeThumb_ = true;
    invalidate();
  });
}

void ToggleSwitch::setSelected(bool on) {
  if (on == selected_) return;
  selected_ = on;
  if (!settling_) {
    // From code: the thumb goes there at once (stopping a slide or a drag).
    stopSlide();
    touchId_ = -1;
    dragging_ = false;
    placeThumb_ = true;
    invalidate();
  }
  dispatchEventWith(display::Event::CHANGE);
}

void ToggleSwitch::setEnabled(bool on) {
  Control::setEnabled(on);
  thumb_->setEnabled(on);
  onTrack_->setEnabled(on);
  if (offTrack_) offTrack_->setEnabled(on);
  if (!on) touchId_ = -1;
}

// Both ends are left edges of the thumb. With a width of 110, a thumb of 50 and no padding, off is
// 0 and on is 60.
double ToggleSwitch::thumbX(bool on) const {
  double w = actualWidth(), tw = thumb_->actualWidth();
  return on ? w - padRight_ - tw : padLeft_;
}

void ToggleSwitch::draw() {
  thumb_->validate();
  onTrack_->validate();
  // The switch is as large as its on track's skin (and never thinner than the thumb).
  onTrack_->setWidth(NAN);
  // layoutTracks() gave the track an explicit size in the last pass; NaN clears it so that the
  // skin's own size is measured again.
  onTrack_->setHeight(NAN);
  double w = onTrack_->actualWidth(), h = std::max(onTrack_->actualHeight(), thumb_->actualHeight());
  setActualSize(w, h);
  thumb_->setY((actualHeight() - thumb_->actualHeight()) / 2);
  // Only a pending placement moves the thumb; a pass in the middle of a slide or drag leaves it
  // where it is.
  if (placeThumb_) thumb_->setX(thumbX(selected_));
  placeThumb_ = false;
  layoutTracks();
}

void ToggleSwitch::layoutTracks() {
  double w = actualWidth(), h = actualHeight();
  // The tracks meet under the thumb's centre. With a width of 110 and a 50 wide thumb at x 60, the
  // on track gets 85 and the off track 25.
  double mid = thumb_->x() + thumb_->actualWidth() / 2;
  if (offTrack_) {
    onTrack_->setSize(std::max(0.0, mid), h);
    offTrack_->setX(mid);
    offTrack_->setSize(std::max(0.0, w - mid), h);
  } else {
    onTrack_->setSize(w, h);
  }
  onTrack_->validate();
  if (offTrack_) offTrack_->validate();
  // The texts stand in the free room either side of the thumb, when they fit.
  double left = thumb_->x(), right = w - thumb_->x() - thumb_->actualWidth();
  onLabel_->setVisible(showLabels_ && onLabel_->actualWidth() <= left);
  offLabel_->setVisible(showLabels_ && offLabel_->actualWidth() <= right);
  onLabel_->setX((left - onLabel_->actualWidth()) / 2);
  onLabel_->setY((h - onLabel_->actualHeight()) / 2);
  offLabel_->setX(w - right + (right - offLabel_->actualWidth()) / 2);
  offLabel_->setY((h - offLabel_->actualHeight()) / 2);
}

void ToggleSwitch::stopSlide() {
  if (!tween_) return;
  display::Juggler::instance().remove(tween_.get());
  tween_.reset();
}

void ToggleSwitch::slideThumb() {
  stopSlide();
  double target = thumbX(selected_);
  // Without a duration, a stage or any distance to cover, the thumb is put in place directly and
  // no tween is made.
  if (duration_ <= 0 || !stage() || thumb_->x() == target) {
    thumb_->setX(target);
    layoutTracks();
    return;
  }
  std::weak_ptr<const void> owner = weak_from_this();
  tween_ = display::Tween::forOwner(owner, duration_);
  tween_->animate([this] { return thumb_->x(); }, [this](double x) { thumb_->setX(x); }, target);
  tween_->onUpdate([this] { layoutTracks(); });
  // isAnimating() reads this pointer, so it has to be dropped when the slide ends.
  tween_->onComplete([this] { tween_.reset(); });
  display::Juggler::instance().add(tween_);
}

void ToggleSwitch::onTouch(TouchEvent& e) {
  if (!isEnabled()) return;
  if (touchId_ < 0) {
    auto t = e.getTouch(*this, TouchPhase::Began);
    if (!t) return;
    // Stopping the tween first lets the finger catch a sliding thumb where it stands; thumbStartX_
    // then records that place.
    stopSlide();
    touchId_ = t->id();
    touchStartX_ = t->getLocation(*this).x;
    thumbStartX_ = thumb_->x();
    dragging_ = false;
    return;
  }
  auto t = e.getTouch(*this, std::nullopt, touchId_);
  if (!t) return;
  double dx = t->getLocation(*this).x - touchStartX_;
  if (t->phase() == TouchPhase::Moved) {
    // Once the threshold is reached the touch stays a drag, even if the finger returns to its
    // starting point.
    if (!dragging_ && std::abs(dx) >= dragThreshold_) dragging_ = true;
    if (dragging_) {
      thumb_->setX(std::clamp(thumbStartX_ + dx, thumbX(false), thumbX(true)));
      layoutTracks();
    }
  } else if (t->phase() == TouchPhase::Ended) {
    touchId_ = -1;
    // A drag is decided by the thumb's centre: at a width of 110, a 50 wide thumb let go at x 35
    // has its centre at 60, past 55, so the switch turns on. Exactly in the middle counts as off.
    bool on = dragging_ ? thumb_->x() + thumb_->actualWidth() / 2 > actualWidth() / 2 : !selected_;
    dragging_ = false;
    // While this is set, setSelected() leaves the thumb alone, so it slides from where it was let
    // go. The slide also runs when the state stays the same, to bring a dragged thumb back.
    settling_ = true;
    setSelected(on);
    settling_ = false;
    slideThumb();
  }
}

}  // namespace platform::ui
