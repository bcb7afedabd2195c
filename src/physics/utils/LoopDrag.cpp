/*
 * Turns touches on a background into the sliding of a ring of items. create() names the items,
 * links them and attaches the touch listener, which feeds began, moved and ended. While dragging,
 * only the current item's x is computed from the touch; placeNeighbours then lines up the item on
 * either side. A release and a button press both end in buttonTriggered, which tweens the current
 * item to the centre and reports through the callbacks.
 */
#include "physics/utils/LoopDrag.h"

#include <cmath>

#include "platform/display/Juggler.h"
#include "platform/display/TouchEvent.h"
#include "platform/display/Tween.h"

namespace physics {

using platform::display::Point;
using platform::display::TouchEvent;
using platform::display::TouchPhase;

std::shared_ptr<LoopDrag> LoopDrag::create(ItemPtr dragBg, ItemPtr current, std::vector<ItemPtr> items,
                                           double gap, CompleteCallback onComplete, UpdateCallback onUpdate) {
  std::shared_ptr<LoopDrag> d(new LoopDrag());
  d->bg_ = std::move(dragBg);
  d->current_ = std::move(current);
  d->items_ = std::move(items);
  d->gap_ = gap;
  d->onComplete_ = std::move(onComplete);
  d->onUpdate_ = std::move(onUpdate);
  // Works only because a shared_ptr already owns the object: startDrag takes weak_from_this(),
  // which would otherwise be empty and leave the listener idle.
  d->startDrag();
  const std::size_t n = d->items_.size();
  // Names are settled before the ring is built, because the ring is keyed by them; an item renamed
  // later would no longer be found.
  for (std::size_t i = 0; i < n; ++i)
    if (d->items_[i] && d->items_[i]->name().empty())
      d->items_[i]->setName(kAutoNamePrefix + std::to_string(i));
  for (std::size_t i = 0; i < n; ++i) {
    if (!d->items_[i]) continue;
    // Adding n before subtracting keeps the unsigned index from wrapping: with three items, item 0
    // gets front 1 and back (0 + 3 - 1) % 3 = 2. A single item is its own neighbour on both sides.
    d->ring_[d->items_[i]->name()] = {d->items_[(i + 1) % n], d->items_[(i + n - 1) % n]};
  }
  return d;
}

LoopDrag::~LoopDrag() { stopDrag(); }

LoopDrag::ItemPtr LoopDrag::front(const ItemPtr& item) const {
  if (!item) return nullptr;
  auto it = ring_.find(item->name());
  return it == ring_.end() ? nullptr : it->second.front;
}

LoopDrag::ItemPtr LoopDrag::back(const ItemPtr& item) const {
  if (!item) return nullptr;
  auto it = ring_.find(item->name());
  return it == ring_.end() ? nullptr : it->second.back;
}

void LoopDrag::startDrag() {
  // Drops an earlier listener first, so a repeated call does not handle each touch twice.
  stopDrag();
  if (!bg_) return;
  // The weak pointer keeps the listener from holding this object alive. The raw `bg` is used only
  // after the lock succeeds, while the object still owns the background.
  std::weak_ptr<LoopDrag> weak = weak_from_this();
  auto* bg = bg_.get();
  listener_ = bg_->addEventListener(TouchEvent::TOUCH, [weak, bg](platform::display::Event& e) {
    auto self = weak.lock();
    auto* te = dynamic_cast<TouchEvent*>(&e);
    if (!self || !te) return;
    auto touch = te->getTouch(*bg);
    if (!touch) return;
    switch (touch->phase()) {
      case TouchPhase::Began:
        self->began(touch->getLocation(*bg));
        break;
      case TouchPhase::Moved:
        self->moved(touch->getLocation(*bg));
        break;
      case TouchPhase::Ended:
        self->ended();
        break;
      default:
        break;
    }
  });
}

void LoopDrag::stopDrag() {
  if (bg_ && listener_) bg_->removeEventListener(TouchEvent::TOUCH, listener_);
  listener_ = 0;
}

void LoopDrag::began(Point p) {
  start_ = last_ = p;
  direction_.clear();
  // Stops the running snap but keeps tween_ set, which the next buttonTriggered uses as the sign
  // that an earlier snap took place.
  if (tween_) platform::display::Juggler::instance().remove(tween_.get());
}

void LoopDrag::moved(Point p) {
  if (!current_ || !bg_) return;
  const double dx = p.x - last_.x;
  // Returns without updating last_, so the distance held back is made up later: from 100, a move
  // to 103 does nothing and one to 106 shifts the item by the full 6.
  if (std::abs(start_.x - p.x) < kMoveThreshold) return;
  const double centre = current_->x() + current_->width() / 2;
  const double bgCentre = bg_->x() + bg_->width() / 2;
  if (dx > 0) {
    direction_ = RIGHT;
    // Dragging right brings the back item in from the left, so that one takes over. With a
    // background centre of 100, this happens once the item's centre is at 122 or more, measured
    // before this move's dx is added.
    if (centre >= bgCentre + kHandOver)
      if (auto b = back(current_)) current_ = b;
  } else {
    direction_ = LEFT;
    if (centre <= bgCentre - kHandOver)
      if (auto f = front(current_)) current_ = f;
  }
  current_->setX(current_->x() + dx);
  placeNeighbours();
  last_ = p;
}

void LoopDrag::ended() { buttonTriggered(""); }

void LoopDrag::placeNeighbours() {
  if (!current_) return;
  if (auto b = back(current_)) b->setX(current_->x() - b->width() - gap_);
  if (auto f = front(current_)) f->setX(current_->x() + current_->width() + gap_);
}

void LoopDrag::buttonTriggered(const std::string& direction) {
  if (!current_ || !bg_) return;
  auto previous = current_;
  if (direction == LEFT) {
    if (auto f = front(previous)) {
      current_ = f;
      // Moves the new item only when it is not already to the right of the old one, so the snap
      // slides in from the expected side.
      if (current_->x() <= previous->x()) current_->setX(previous->x() + previous->width() + gap_);
    }
  } else if (direction == RIGHT) {
    if (auto b = back(previous)) {
      current_ = b;
      // Matters in a ring of two, where front and back are the same item and placeNeighbours
      // leaves it on the right; it has to go to the left side first.
      if (current_->x() >= previous->x()) current_->setX(previous->x() - current_->width() - gap_);
    }
  }
  // Runs after any earlier snap, finished or not. The old tween must leave the juggler before a
  // new one drives x, and the items two steps away are parked at the background's edges.
  if (tween_) {
    platform::display::Juggler::instance().remove(tween_.get());
    tween_.reset();
    if (auto f = front(current_))
      if (auto ff = front(f)) ff->setX(bg_->width());
    if (auto b = back(current_))
      if (auto bb = back(b)) bb->setX(bg_->x() - bb->width());
  }
  auto tween = platform::display::Tween::create(current_, kSnapSeconds, "easeOutQuad");
  tween->animate("x", bg_->width() / 2 - current_->width() / 2);
  std::weak_ptr<LoopDrag> weak = weak_from_this();
  // A raw pointer, since a shared_ptr captured in the tween's own callback would make the tween
  // keep itself alive.
  platform::display::Tween* raw = tween.get();
  tween->onUpdate([weak, raw] {
    auto self = weak.lock();
    if (!self) return;
    // The tween animates only the current item, so its neighbours are lined up again on each
    // update.
    self->placeNeighbours();
    if (self->onUpdate_) self->onUpdate_(self->current_, raw->currentTime() / raw->totalTime());
  });
  tween->onComplete([weak] {
    auto self = weak.lock();
    if (self && self->onComplete_) self->onComplete_(self->current_);
  });
  tween_ = tween;
  platform::display::Juggler::instance().add(tween);
}

}  // namespace physics
