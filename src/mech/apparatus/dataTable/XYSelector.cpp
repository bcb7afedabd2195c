/*
 * Builds the tab around its picture and turns touches on it into sideways moves. A touch that
 * begins on the marker sets following_; while that is set, moves place x under the finger and send
 * MOVING. The end of the touch clears it and sends ENDED, even if nothing was dragged. Both limits
 * start at 0, so a drag has no room until they are set wider.
 */
#include "mech/apparatus/dataTable/XYSelector.h"

#include <algorithm>

#include "platform/display/TouchEvent.h"

namespace mech {

using platform::display::Event;
using platform::display::TouchEvent;
using platform::display::TouchPhase;

std::shared_ptr<XYSelector> XYSelector::create(std::shared_ptr<platform::display::DisplayObject> picture) {
  auto marker = std::shared_ptr<XYSelector>(new XYSelector());
  marker->build(std::move(picture));
  return marker;
}

void XYSelector::build(std::shared_ptr<platform::display::DisplayObject> picture) {
  double w = 56, h = 46;
  if (picture) {
    w = picture->width();
    h = picture->height();
    addChild(picture);
  }
  label_ = platform::display::TextField::create(w, h * 0.75);
  label_->setFontName("Verdana");
  label_->setFontSize(20);
  label_->setColor(0xFFFFFF);
  label_->setTouchable(false);
  addChild(label_);
  setPivotX(w / 2);
  setPivotY(h);

  addEventListener(TouchEvent::TOUCH, [this](Event& e) {
    auto* te = dynamic_cast<TouchEvent*>(&e);
    if (!te) return;
    if (te->getTouch(*this, TouchPhase::Began)) following_ = true;
    if (auto t = te->getTouch(*this, TouchPhase::Moved); t && following_ && parent()) {
      // std::clamp needs its low limit not above the high one, so crossed limits collapse to
      // minx_: with 300 and 200 the marker stays at 300.
      setX(std::clamp(t->getLocation(*parent()).x, minx_, std::max(minx_, maxx_)));
      dispatchEventWith(MOVING);
    }
    if (te->getTouch(*this, TouchPhase::Ended)) {
      following_ = false;
      dispatchEventWith(ENDED);
    }
  });
}

void XYSelector::showUnit(const std::string& letter, const std::string&) { label_->setText(letter); }

void XYSelector::setMinx(double v) {
  minx_ = v;
  if (x() < v) setX(v);
}

void XYSelector::setMaxx(double v) {
  maxx_ = v;
  if (x() > v) setX(v);
}

}  // namespace mech
