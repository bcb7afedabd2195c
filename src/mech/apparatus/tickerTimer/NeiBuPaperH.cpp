/*
 * Slides a dotted strip through the timer under a finger and decides when a drag becomes a tear.
 * The touch listener turns touches into the timer's coordinates and passes them to touchBegan(),
 * touchMoved() and touchEnded(). isBreak_ links the steps: once set, the tape also follows the
 * finger sideways, takes no new stamps from addDot(), and at release either snaps back or goes to
 * tearOff(), which hands out the dots and resets the tape.
 */
#include "mech/apparatus/tickerTimer/NeiBuPaperH.h"

#include <cmath>

#include "mech/event/TickerTimerEvent.h"
#include "mech/apparatus/tickerTimer/HTickerTimer.h"
#include "physics/data/AppStr.h"
#include "physics/manager/RManager.h"
#include "platform/display/TouchEvent.h"
#include "platform/mvc/Facade.h"

namespace mech {

namespace display = platform::display;
using display::Point;

std::shared_ptr<NeiBuPaperH> NeiBuPaperH::create(const std::shared_ptr<HTickerTimer>& root) {
  auto tape = std::shared_ptr<NeiBuPaperH>(new NeiBuPaperH());
  tape->thisRoot = root;
  auto& res = physics::RManager::getInstance();
  tape->paper = res.getImage(HTickerTimer::kAtlas, "paper");
  tape->paper->setWidth(kWidth);
  tape->paper->setHeight(kHeight);
  tape->paper->setX(-kWidth / 2);
  tape->paper->setY(-kHeight / 2);
  tape->addChild(tape->paper);
  tape->dots_ = display::Sprite::create();
  tape->dots_->setTouchable(false);
  tape->addChild(tape->dots_);
  tape->setVisible(false);
  // The listener is stored in the tape itself, so a shared pointer here would keep the tape alive
  // for good.
  std::weak_ptr<NeiBuPaperH> weak = tape;
  tape->addEventListener(display::TouchEvent::TOUCH, [weak](display::Event& e) {
    auto self = weak.lock();
    auto root = self ? self->thisRoot.lock() : nullptr;
    auto* te = dynamic_cast<display::TouchEvent*>(&e);
    if (!self || !root || !te) return;
    if (auto t = te->getTouch(*self, display::TouchPhase::Began)) {
      self->touchBegan(t->getLocation(*root));
    } else if (auto t = te->getTouch(*self, display::TouchPhase::Moved)) {
      self->touchMoved(t->getMovement(*root), t->getLocation(*root));
    } else if (te->getTouch(*self, display::TouchPhase::Ended)) {
      self->touchEnded();
      // The bench hears no touch that the tape keeps: a slide or a tear is
      // a history step of its own.
      platform::mvc::Facade::current().sendNotification(physics::AppStr::EQUIPMENT_PROPERTY_CHANGE,
                                                        platform::core::Body(self));
    } else {
      // Other touch phases are left to travel on to the timer.
      return;
    }
    e.stopPropagation();  // the timer's own touch handling stays idle
  });
  return tape;
}

void NeiBuPaperH::show(double x) {
  setX(x);
  setY(0);
  setVisible(true);
}

void NeiBuPaperH::addDot() {
  auto root = thisRoot.lock();
  if (isBreak_ || !root) return;
  // The stamp stays put while the tape moves: with the tape lying directly in the timer at x =
  // 100, the dot lands at tape x = -100.
  addDotAt(dots_->globalToLocal(root->localToGlobal({0, 0})));
}

void NeiBuPaperH::addDotAt(const Point& at) {
  if (!dotTexture_) dotTexture_ = physics::RManager::getInstance().getTexture(HTickerTimer::kAtlas, "dian");
  auto dot = display::Image::create(dotTexture_);
  dot->setWidth(4);
  dot->setHeight(3.5);
  dot->setX(at.x);
  dot->setY(at.y);
  dots_->addChild(dot);
  dot_vec_.push_back(at);
}

void NeiBuPaperH::touchBegan(const Point& at) {
  startP = at;
  canBreak = true;
  if (auto root = thisRoot.lock()) root->canTouch = false;
}

// The tape tears once its centre is more than 750 / 2 + 30 = 405 units from the stamp. The
// sideways move is applied from the next step on.
void NeiBuPaperH::touchMoved(const Point& movement, const Point& at) {
  setX(x() + movement.x);
  if (isBreak_) {
    setY(y() + movement.y);
  } else if (std::abs(x()) > kWidth / 2 + kTearBeyond) {
    isBreak_ = true;
  }
  if (!working && !isBreak_ && canBreak) {
    // Lengthwise is tested first and rules out a sideways tear until the next touchBegan(): a step
    // that is 31 along and 60 across still counts as sliding.
    if (std::abs(at.x - startP.x) > kLengthwise)
      canBreak = false;
    else if (std::abs(at.y - startP.y) > kSideways)
      isBreak_ = true;
  }
}

void NeiBuPaperH::touchEnded() {
  if (auto root = thisRoot.lock()) root->canTouch = true;
  if (!isBreak_) {
    dispatchEventWith("end");
    return;
  }
  // Only a tape that never ran can go back: released at x = 300, y = 15 it returns to the line and
  // keeps its x.
  if (!isDa && std::abs(x()) < kWidth / 2 && std::abs(y()) < kSnapBack) {
    setY(0);
    isBreak_ = false;
    return;
  }
  tearOff();
}

void NeiBuPaperH::tearOff() {
  setVisible(false);
  platform::core::Value dots = platform::core::Value::array();
  for (auto& p : dot_vec_) {
    platform::core::Value dot = platform::core::Value::object();
    dot["x"] = p.x;
    dot["y"] = p.y;
    dots.push(dot);
  }
  // Sent before the reset below, so a listener can still read _a and the dots from the tape during
  // the event.
  TickerTimerEvent e(TickerTimerEvent::NEI_BU_LINEJOINT_BREAK, false, dots);
  dispatchEvent(e);
  _a = -1;
  isDa = false;
  isBreak_ = false;
  canBreak = false;
  dots_->removeChildren();
  dot_vec_.clear();
  removeFromParent();
}

}  // namespace mech
