#include "platform/ui/ScrollContainer.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Juggler.h"
#include "platform/display/MouseWheelEvent.h"

namespace platform::ui {

namespace {
// Samples older than this (ms) do not count for the speed of a flick.
constexpr double kFlickWindowMs = 100;
// A flick glides this many ms worth of its speed.
constexpr double kFlickGlideMs = 250;
}  // namespace

ScrollContainer::ScrollContainer() {
  // Takes touches over the whole view port, also between the items.
  catcher_ = display::Quad::create(1, 1, 0x000000);
  catcher_->setAlpha(0);
  content_ = LayoutGroup::create();
  vBar_ = ScrollBar::create(ScrollBar::Direction::Vertical);
  hBar_ = ScrollBar::create(ScrollBar::Direction::Horizontal);
  vBar_->setAlpha(0);
  hBar_->setAlpha(0);
  addChild(catcher_);
  addChild(content_);
  addChild(vBar_);
  addChild(hBar_);
  addEventListener(display::TouchEvent::TOUCH,
                   [this](display::Event& e) { onTouch(static_cast<display::TouchEvent&>(e)); });
  // Taken off the stage mid-drag: the touch is over for the container.
  addEventListener(display::Event::REMOVED_FROM_STAGE, [this](display::Event&) { stopScrolling(); });
  addEventListener(display::MouseWheelEvent::MOUSE_WHEEL, [this](display::Event& e) {
    auto& wheel = static_cast<display::MouseWheelEvent&>(e);
    if (!isEnabled() || wheel.delta() == 0) return;
    if (!scrollsV() && !scrollsH()) return;
    onWheel(wheel.delta());
    e.stopPropagation();
  });
}

void ScrollContainer::validate() {
  // A change inside the content (an item resized, added or removed) makes
  // the view measure again.
  double w = content_->contentWidth(), h = content_->contentHeight();
  content_->validate();
  if (content_->contentWidth() != w || content_->contentHeight() != h) invalidate();
  Control::validate();
}

bool ScrollContainer::scrollsH() const {
  return hPolicy_ == ScrollPolicy::On || (hPolicy_ == ScrollPolicy::Auto && maxH_ > 0);
}

bool ScrollContainer::scrollsV() const {
  return vPolicy_ == ScrollPolicy::On || (vPolicy_ == ScrollPolicy::Auto && maxV_ > 0);
}

void ScrollContainer::draw() {
  double w = explicitWidth(), h = explicitHeight();
  // The view port's extent is the layout's room: an axis that never
  // scrolls fits the content to the view; one that may keeps the view as
  // the room for alignment while the content runs on past it.
  content_->setWidth(w);
  content_->setHeight(h);
  content_->validate();
  double cw = content_->contentWidth(), ch = content_->contentHeight();
  viewW_ = std::isnan(w) ? cw : w;
  viewH_ = std::isnan(h) ? ch : h;
  maxH_ = hPolicy_ == ScrollPolicy::Off ? 0 : std::max(0.0, cw - viewW_);
  maxV_ = vPolicy_ == ScrollPolicy::Off ? 0 : std::max(0.0, ch - viewH_);
  catcher_->readjustSize(std::max(viewW_, 1.0), std::max(viewH_, 1.0));
  setActualSize(viewW_, viewH_);
  if (!dragging_ && !tween_) {
    hPos_ = std::clamp(hPos_, 0.0, maxH_);
    vPos_ = std::clamp(vPos_, 0.0, maxV_);
  }
  if (clip_)
    setClipRect(display::Rectangle{0, 0, viewW_, viewH_});
  else
    setClipRect(std::nullopt);
  vBar_->setVisible(barMode_ != ScrollBarDisplayMode::None && maxV_ > 0);
  hBar_->setVisible(barMode_ != ScrollBarDisplayMode::None && maxH_ > 0);
  vBar_->setHeight(viewH_);
  vBar_->setRange(0, maxV_, viewH_);
  vBar_->validate();
  vBar_->setX(viewW_ - vBar_->actualWidth());
  hBar_->setWidth(viewW_);
  hBar_->setRange(0, maxH_, viewW_);
  hBar_->validate();
  hBar_->setY(viewH_ - hBar_->actualHeight());
  applyPositions();
}

void ScrollContainer::applyPositions() {
  content_->setX(-hPos_);
  content_->setY(-vPos_);
  vBar_->setValue(vPos_);
  hBar_->setValue(hPos_);
}

void ScrollContainer::setPositions(double h, double v) {
  if (h == hPos_ && v == vPos_) return;
  hPos_ = h;
  vPos_ = v;
  applyPositions();
  dispatchEventWith(SCROLL);
}

void ScrollContainer::setHorizontalScrollPosition(double v) {
  killTween();
  setPositions(v, vPos_);
  invalidate();
}

void ScrollContainer::setVerticalScrollPosition(double v) {
  killTween();
  setPositions(hPos_, v);
  invalidate();
}

void ScrollContainer::setScrollBarDisplayMode(ScrollBarDisplayMode m) {
  barMode_ = m;
  double a = m == ScrollBarDisplayMode::Fixed ? 1 : 0;
  vBar_->setAlpha(a);
  hBar_->setAlpha(a);
  invalidate();
}

void ScrollContainer::setScrollBarThumbFactory(ScrollBar::Factory factory) {
  double a = vBar_->alpha();
  vBar_->removeFromParent(true);
  hBar_->removeFromParent(true);
  vBar_ = ScrollBar::create(ScrollBar::Direction::Vertical, factory);
  hBar_ = ScrollBar::create(ScrollBar::Direction::Horizontal, factory);
  vBar_->setAlpha(a);
  hBar_->setAlpha(a);
  addChild(vBar_);
  addChild(hBar_);
  invalidate();
}

void ScrollContainer::killTween() {
  if (!tween_) return;
  display::Juggler::instance().remove(tween_.get());
  tween_.reset();
}

void ScrollContainer::scrollToPosition(double h, double v, double seconds) {
  validate();
  h = std::clamp(h, 0.0, maxH_);
  v = std::clamp(v, 0.0, maxV_);
  bool wasScrolling = isScrolling();
  killTween();
  if (seconds <= 0 || (h == hPos_ && v == vPos_)) {
    setPositions(h, v);
    if (!dragging_) finishScroll();
    return;
  }
  tweenTargetH_ = h;
  tweenTargetV_ = v;
  double h0 = hPos_, v0 = vPos_;
  auto weak = std::weak_ptr<ScrollContainer>(std::static_pointer_cast<ScrollContainer>(shared_from_this()));
  auto t = display::Tween::forOwner(weak, seconds, "easeOut");
  // One ratio drives both axes, so the view moves along a straight line.
  t->animate([] { return 0.0; },
             [this, h0, v0, h, v](double r) { setPositions(h0 + (h - h0) * r, v0 + (v - v0) * r); }, 1.0);
  t->onComplete([this] {
    tween_.reset();
    finishScroll();
  });
  tween_ = t;
  display::Juggler::instance().add(t);
  if (!wasScrolling) dispatchEventWith(SCROLL_START);
  showBars();
}

void ScrollContainer::stopScrolling() {
  bool was = isScrolling();
  killTween();
  dragging_ = false;
  touchId_ = -1;
  content_->setTouchable(true);
  if (was) finishScroll();
}

void ScrollContainer::finishScroll() {
  hPos_ = std::clamp(hPos_, 0.0, maxH_);
  vPos_ = std::clamp(vPos_, 0.0, maxV_);
  applyPositions();
  fadeBars();
  dispatchEventWith(SCROLL_COMPLETE);
}

void ScrollContainer::showBars() {
  if (barMode_ != ScrollBarDisplayMode::Float) return;
  if (fade_) {
    display::Juggler::instance().remove(fade_.get());
    fade_.reset();
  }
  vBar_->setAlpha(1);
  hBar_->setAlpha(1);
}

void ScrollContainer::fadeBars() {
  if (barMode_ != ScrollBarDisplayMode::Float) return;
  if (fade_) display::Juggler::instance().remove(fade_.get());
  auto weak = std::weak_ptr<ScrollContainer>(std::static_pointer_cast<ScrollContainer>(shared_from_this()));
  auto t = display::Tween::forOwner(weak, hideBarSeconds_);
  double a0 = vBar_->alpha();
  t->animate([] { return 0.0; },
             [this, a0](double r) {
               vBar_->setAlpha(a0 * (1 - r));
               hBar_->setAlpha(a0 * (1 - r));
             },
             1.0);
  t->onComplete([this] { fade_.reset(); });
  fade_ = t;
  display::Juggler::instance().add(t);
}

void ScrollContainer::onWheel(double delta) {
  validate();
  // Steps taken while one is still gliding add to where it was going.
  double fromV = tween_ ? tweenTargetV_ : vPos_, fromH = tween_ ? tweenTargetH_ : hPos_;
  // A positive delta turns the wheel away from the user: towards the top.
  if (scrollsV())
    scrollToPosition(fromH, fromV - delta * wheelStep_, wheelSeconds_);
  else
    scrollToPosition(fromH - delta * wheelStep_, fromV, wheelSeconds_);
}

void ScrollContainer::onTouch(display::TouchEvent& e) {
  if (!isEnabled() || !dragEnabled_) return;
  if (touchId_ < 0) {
    auto t = e.getTouch(*this, display::TouchPhase::Began);
    if (!t) return;
    validate();
    touchId_ = t->id();
    touchDragged_ = false;
    dragging_ = false;
    killTween();
    display::Point p = t->getLocation(*this);
    startX_ = p.x;
    startY_ = p.y;
    startH_ = hPos_;
    startV_ = vPos_;
    samples_.clear();
    samples_.push_back({t->timestamp(), hPos_, vPos_});
    return;
  }
  std::shared_ptr<display::Touch> t;
  for (auto& c : e.touches())
    if (c->id() == touchId_) t = c;
  if (!t) return;
  if (t->phase() == display::TouchPhase::Moved) {
    display::Point p = t->getLocation(*this);
    double dx = p.x - startX_, dy = p.y - startY_;
    bool h = scrollsH(), v = scrollsV();
    if (!dragging_) {
      double along = (h ? dx * dx : 0) + (v ? dy * dy : 0);
      if (along < kDragThreshold * kDragThreshold) return;
      dragging_ = true;
      touchDragged_ = true;
      // The items take no touch while the content moves under the finger,
      // so a button the drag began on is no longer under it and is not
      // pressed when the finger lifts.
      content_->setTouchable(false);
      // The drag takes over from where the threshold was crossed.
      startX_ = p.x;
      startY_ = p.y;
      dispatchEventWith(SCROLL_START);
      showBars();
      return;
    }
    double nh = h ? std::clamp(startH_ - dx, 0.0, maxH_) : hPos_;
    double nv = v ? std::clamp(startV_ - dy, 0.0, maxV_) : vPos_;
    setPositions(nh, nv);
    samples_.push_back({t->timestamp(), hPos_, vPos_});
    while (samples_.size() > 2 && samples_.back().ms - samples_.front().ms > kFlickWindowMs)
      samples_.erase(samples_.begin());
  } else if (t->phase() == display::TouchPhase::Ended) {
    touchId_ = -1;
    if (!dragging_) return;
    dragging_ = false;
    content_->setTouchable(true);
    const Sample& a = samples_.front();
    double ms = t->timestamp() - a.ms;
    if (throwSeconds_ > 0 && ms > 0 && samples_.size() > 1) {
      double speedH = (hPos_ - a.h) / ms, speedV = (vPos_ - a.v) / ms;
      double th = hPos_ + speedH * kFlickGlideMs, tv = vPos_ + speedV * kFlickGlideMs;
      if (std::abs(th - hPos_) >= 1 || std::abs(tv - vPos_) >= 1) {
        scrollToPosition(th, tv, throwSeconds_);
        return;
      }
    }
    finishScroll();
  }
}

}  // namespace platform::ui
