/*
 * Maps a value to a thumb's place on a track, and touches back to values. A touch runs through
 * valueAt(), which snaps it, to setValue(), which stores it and dispatches CHANGE; draw() and
 * placeThumb() go the other way. With live_ off, a drag moves only pending_ and the thumb until
 * the touch ends. A negative touchId_ means that no touch is being followed.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/display/Quad.h"

namespace platform::ui {

namespace {
std::shared_ptr<display::DisplayObject> defaultTrack() { return display::Quad::create(300, 8, 0x7A8896); }
std::shared_ptr<display::DisplayObject> defaultThumb() { return display::Quad::create(32, 48, 0xE8EEF2); }
}  // namespace

std::shared_ptr<Slider> Slider::create(Factory thumbFactory, Factory trackFactory) {
  return std::shared_ptr<Slider>(new Slider(std::move(thumbFactory), std::move(trackFactory)));
}

Slider::Slider(Factory thumbFactory, Factory trackFactory) {
  track_ = trackFactory ? trackFactory() : nullptr;
  if (!track_) track_ = defaultTrack();
  thumb_ = thumbFactory ? thumbFactory() : nullptr;
  if (!thumb_) thumb_ = defaultThumb();
  // Measured before draw() resizes the track; trackW_ stays the default length and trackH_ the
  // thickness in both directions.
  trackW_ = track_->width();
  trackH_ = track_->height();
  thumbW_ = thumb_->width();
  thumbH_ = thumb_->height();
  addChild(track_);
  addChild(thumb_);
  addEventListener(display::TouchEvent::TOUCH,
                   [this](display::Event& e) { onTouch(static_cast<display::TouchEvent&>(e)); });
}

// Counts decimals in the shortest text that reads back as the same number. That text may have an
// exponent: 0.25 gives 2, and 2.5e-07 gives 1 + 7 = 8.
int Slider::decimalsOf(double step) {
  if (!std::isfinite(step)) return 0;
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, std::abs(step));
  std::string s(buf, res.ptr);
  int exponent = 0;
  if (auto e = s.find('e'); e != std::string::npos) {
    exponent = std::atoi(s.c_str() + e + 1);
    s.resize(e);
  }
  auto dot = s.find('.');
  int digits = dot == std::string::npos ? 0 : int(s.size() - dot - 1);
  return std::max(0, digits - exponent);
}

double Slider::roundTo(double v, int decimals) {
  if (!std::isfinite(v) || decimals > 15) return v;
  double p = std::pow(10.0, decimals);
  return std::floor(v * p + 0.5) / p;
}

void Slider::setMinimum(double v) {
  if (v == min_) return;
  min_ = v;
  invalidate();
}

void Slider::setMaximum(double v) {
  if (v == max_) return;
  max_ = v;
  invalidate();
}

// The upper end can be reached even when it is no whole number of steps from the minimum. A
// maximum below the minimum leaves the minimum as the only value.
double Slider::snap(double v) const {
  if (std::isnan(v)) return min_;
  double hi = std::max(min_, max_);
  if (v <= min_) return min_;
  if (v >= hi) return hi;
  if (step_ <= 0) return v;
  // The nearest step from the minimum; a value halfway between two goes
  // down (within a hair, as 10.005 is stored a little above itself).
  double n = std::ceil((v - min_) / step_ - 0.5 - 1e-9);
  // Rounding removes binary residue, so three steps of 0.1 give 0.3. The minimum's decimals count
  // too: from 0.25 in steps of 1, the first step must stay 1.25.
  double s = roundTo(min_ + n * step_, std::max(decimalsOf(step_), decimalsOf(min_)));
  // With 0 to 10 in steps of 6, 9.9 rounds to 12 and is brought back to 10.
  return std::clamp(s, min_, hi);
}

void Slider::setValue(double v) {
  v = snap(v);
  // Compared after snapping, so a drag within one step dispatches nothing.
  if (v == value_) return;
  value_ = v;
  pending_ = v;
  invalidate();
  dispatchEventWith(display::Event::CHANGE);
}

double Slider::trackLength() const {
  if (direction_ == Direction::Horizontal) return std::isnan(explicitWidth()) ? trackW_ : explicitWidth();
  // The unturned picture's width is the default length here too, as draw() turns the track a
  // quarter.
  return std::isnan(explicitHeight()) ? trackW_ : explicitHeight();
}

double Slider::thumbLength() const { return direction_ == Direction::Horizontal ? thumbW_ : thumbH_; }

// Takes the place of the thumb's centre, which can travel only the track less one thumb. With
// track 300 and thumb 32, 150 gives 134 / 268, the middle of the range. Vertical sliders have
// their maximum at the top.
double Slider::valueAt(double pos) const {
  double room = trackLength() - thumbLength();
  if (room <= 0) return min_;
  double ratio = std::clamp((pos - thumbLength() / 2) / room, 0.0, 1.0);
  if (direction_ == Direction::Vertical) ratio = 1 - ratio;
  return snap(min_ + ratio * (std::max(min_, max_) - min_));
}

void Slider::placeThumb(double v) {
  double range = std::max(min_, max_) - min_;
  double ratio = range > 0 ? std::clamp((v - min_) / range, 0.0, 1.0) : 0;
  double room = std::max(0.0, trackLength() - thumbLength());
  if (direction_ == Direction::Horizontal) {
    thumb_->setX(room * ratio);
  } else {
    thumb_->setY(room * (1 - ratio));
  }
}

void Slider::draw() {
  double length = trackLength();
  if (direction_ == Direction::Horizontal) {
    double h = std::max(trackH_, thumbH_);
    track_->setWidth(length);
    track_->setX(0);
    track_->setY((h - track_->height()) / 2);
    thumb_->setY((h - thumbH_) / 2);
    setActualSize(length, h);
  } else {
    double w = std::max(trackH_, thumbW_);
    // A vertical track is the track picture turned a quarter: its
    // thickness across, its length along.
    track_->setWidth(trackH_);
    track_->setHeight(length);
    track_->setX((w - track_->width()) / 2);
    track_->setY(0);
    thumb_->setX((w - thumbW_) / 2);
    setActualSize(w, length);
  }
  // A redraw during a drag that is not live must not pull the thumb back to the old value.
  placeThumb(isDragging() && !live_ ? pending_ : value_);
}

void Slider::onTouch(display::TouchEvent& e) {
  if (!isEnabled()) return;
  auto along = [this](const display::Touch& t) {
    display::Point p = t.getLocation(*this);
    return direction_ == Direction::Horizontal ? p.x : p.y;
  };
  if (touchId_ < 0) {
    auto t = e.getTouch(*this, display::TouchPhase::Began);
    if (!t) return;
    // Brings the thumb's place up to date before it is read for grab_.
    validate();
    double pos = along(*t);
    auto target = t->target();
    auto* thumbBox = dynamic_cast<display::DisplayObjectContainer*>(thumb_.get());
    // A thumb made of several objects may report one of its descendants as the target.
    bool onThumb = target && (target == thumb_ || (thumbBox && thumbBox->contains(target.get())));
    // A press on the thumb holds it where it was taken, unless the thumb's
    // centre is to come to the finger as on the track.
    const bool holds = onThumb && !thumbCentres_;
    if (holds) {
      double thumbPos = direction_ == Direction::Horizontal ? thumb_->x() : thumb_->y();
      grab_ = pos - thumbPos;
    } else {
      if (!onThumb && !trackJumps_) return;
      // The thumb's centre comes to the touch, and the touch holds it there.
      grab_ = thumbLength() / 2;
    }
    touchId_ = t->id();
    // Lets a press and release without a move end on the value it began with.
    pending_ = value_;
    dispatchEventWith(BEGIN_INTERACTION);
    // A press that centres the thumb sets the value at once, even with live_ off.
    if (!holds) setValue(valueAt(pos));
    return;
  }
  for (auto& t : e.touches()) {
    if (t->id() != touchId_) continue;
    if (t->phase() == display::TouchPhase::Moved) {
      // Turns the finger's place into the thumb's centre: held 10 units in, a 32-unit thumb with
      // the finger at 110 has its centre at 116.
      double v = valueAt(along(*t) - grab_ + thumbLength() / 2);
      if (live_) {
        setValue(v);
      } else {
        pending_ = v;
        placeThumb(v);
      }
    } else if (t->phase() == display::TouchPhase::Ended) {
      touchId_ = -1;
      // Commits the dragged value first, so CHANGE comes before END_INTERACTION.
      if (!live_) setValue(pending_);
      dispatchEventWith(END_INTERACTION);
    }
    return;
  }
}

}  // namespace platform::ui
