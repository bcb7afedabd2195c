/*
 * Turns a body by the change in the finger's angle since the press. start() records the finger's
 * angle and the body's rotation, move() sets the rotation from that baseline and redraws the
 * sector, and end() takes the drawing down. The body is looked up through a weak view on each
 * call, so once the view is gone moves do nothing. The sector's direction is carried from frame to
 * frame in dir_ and r_, because two angles alone can't tell which way round the finger went.
 */
#include "mech/manager/tool/Rotable.h"

#include <cmath>
#include <numbers>

#include "mech/base/MechanicsBase.h"
#include "mech/event/RotationEvent.h"
#include "physics/data/AppStr.h"
#include "platform/display/Canvas.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/display/Touch.h"
#include "platform/phys/Body.h"

namespace mech {

using platform::display::TouchPhase;
using platform::phys::Vec2;

namespace {
constexpr double kTwoPi = 2 * std::numbers::pi;
// The angle label: a 120 × 50 text field up and left of the centre.
constexpr double kLabelWidth = 120, kLabelHeight = 50, kLabelOffset = -100, kLabelSize = 40;
// The sector's arc is drawn with this many straight pieces.
constexpr int kArcSteps = 100;
}  // namespace

std::shared_ptr<Rotable> Rotable::create(const std::shared_ptr<MechanicsBase>& view, double px, double py) {
  return std::shared_ptr<Rotable>(new Rotable(view, px, py));
}

Rotable::Rotable(const std::shared_ptr<MechanicsBase>& view, double px, double py)
    : view_(view),
      px_(px),
      py_(py),
      overlay_(platform::display::Sprite::create()),
      circle_(platform::display::Canvas::create()),
      sector_(platform::display::Canvas::create()) {
  overlay_->setTouchable(false);
}

std::shared_ptr<platform::phys::Body> Rotable::body() const {
  auto view = view_.lock();
  return view ? view->body() : nullptr;
}

// Adding 0.5 before the floor rounds to the nearest degree: -π/2 gives -90 and is shown as 270.
// The 360 is added once, so -450 gives -90, and angles above 360 are not reduced. A rotation that
// is not finite shows as 0, since casting it to an integer would be undefined.
long long Rotable::displayedAngle(double rotation) {
  if (!std::isfinite(rotation)) return 0;
  long long degrees = static_cast<long long>(std::floor(rotation * 180 / std::numbers::pi + 0.5));
  if (degrees < 0) degrees += 360;
  return degrees;
}

void Rotable::onTouch(const std::shared_ptr<platform::display::Touch>& touch) {
  if (!touch) return;
  const Vec2 finger{touch->globalX(), touch->globalY()};
  switch (touch->phase()) {
    case TouchPhase::Began:
      start(finger);
      break;
    case TouchPhase::Moved:
      move(finger);
      break;
    case TouchPhase::Ended:
      end();
      break;
    default:
      break;
  }
}

void Rotable::clearE() { end(); }

// With the view dropped, body() gives null, so a later start() only sends its event and a later
// move() does nothing.
void Rotable::destory() {
  view_.reset();
  sector_->graphics().clear();
  sector_->removeFromParent(true);
}

// The event goes out before the body is looked up, so listeners hear of a start even when there is
// no body to turn.
void Rotable::start(Vec2 finger) {
  dir_ = false;
  RotationEvent ing(RotationEvent::ROTABLE_ING);
  dispatchEvent(ing);
  auto b = body();
  if (!b) return;
  if (!label_) {
    label_ = platform::display::TextField::create(kLabelWidth, kLabelHeight);
    label_->setFontName("Verdana");
    label_->setFontSize(kLabelSize);
    label_->setColor(0xFFFFFF);
    label_->setHAlign("left");
    label_->setTouchable(false);
    label_->setX(kLabelOffset);
    label_->setY(kLabelOffset);
  }
  label_->setText(std::to_string(displayedAngle(b->rotation())));
  auto& g = circle_->graphics();
  g.clear();
  g.lineStyle(3, 0xFFFFFF, 0.2);
  g.beginFill(0xFFFFFF, 0.05);
  g.drawCircle(0, 0, RADIUS);
  g.endFill();
  overlay_->addChild(circle_);
  overlay_->addChild(sector_);
  overlay_->addChild(label_);
  const Vec2 centre = b->position();
  overlay_->setX(centre.x);
  overlay_->setY(centre.y);
  if (auto* stage = physics::AppStr::gpuStage()) stage->addChild(overlay_);
  // The baseline for move(). Another press on the same handle overwrites it, so the turn is then
  // measured from that press.
  startPoint_ = finger;
  startRotation_ = b->rotation();
  startAngle_ = std::atan2(finger.y - centre.y, finger.x - centre.x);
}

void Rotable::move(Vec2 finger) {
  auto b = body();
  if (!b) return;
  const Vec2 centre = b->position();
  const double angle = std::atan2(finger.y - (centre.y + py_), finger.x - (centre.x + px_));
  // Pressed at angle 0.2 with the body at 0.5, a finger now at 0.9 gives 0.5 + 0.9 - 0.2 = 1.2.
  // Where atan2 jumps between π and -π the result shifts by a full turn, which leaves the body's
  // pose the same.
  b->setRotation(startRotation_ + angle - startAngle_);
  if (label_) label_->setText(std::to_string(displayedAngle(b->rotation())) + "°");
  drawSector(finger);
}

// Needs no body, so the display can be taken down after the view is gone. The circle keeps its
// drawing, which start() clears and draws anew.
void Rotable::end() {
  RotationEvent endEvent(RotationEvent::ROTABLE_END);
  dispatchEvent(endEvent);
  circle_->removeFromParent();
  sector_->removeFromParent();
  if (label_) label_->removeFromParent();
  sector_->graphics().clear();
  // Nothing is left to show: the empty overlay leaves the stage too.
  overlay_->removeFromParent();
}

void Rotable::drawSector(Vec2 finger) {
  auto b = body();
  if (!b) return;
  const Vec2 centre = b->position();
  const double a0 = std::atan2(startPoint_.y - centre.y, startPoint_.x - centre.x);
  double a1 = std::atan2(finger.y - centre.y, finger.x - centre.x);
  auto& g = sector_->graphics();
  g.clear();
  g.lineStyle(1, 0xFF00FF, 0);
  g.moveTo(0, 0);
  // The first move decides the direction; later frames keep it until the
  // finger comes back round to the start direction.
  if (r_ <= 0 && a1 - a0 >= 0)
    dir_ = true;
  else if (r_ >= 0 && a1 - a0 <= 0)
    dir_ = false;
  // Unwraps the finger's angle so that it lies on the chosen side of a0. With a0 = 3.0, growing
  // angles and a finger that crossed to -3.0, a1 becomes 3.28 and the sweep is 0.28 instead of 6.
  if (dir_ && a1 < a0) a1 += kTwoPi;
  if (!dir_ && a1 > a0) a1 -= kTwoPi;
  const double lo = std::min(a0, a1), hi = std::max(a0, a1);
  filled_ = hi - lo < kTwoPi - FLIP_MARGIN;
  if (filled_) g.beginFill(0x006666, 0.2);
  const double step = (hi - lo) / kArcSteps;
  for (int i = 0; i <= kArcSteps; ++i) {
    const double t = lo + step * i;
    if (!(t < hi)) break;
    g.lineTo(RADIUS * std::cos(t), RADIUS * std::sin(t));
  }
  // This is hi in both directions. The loop stops short of hi, so this point closes the arc
  // exactly where it should end.
  const double last = dir_ ? a1 : a0;
  g.lineTo(RADIUS * std::cos(last), RADIUS * std::sin(last));
  g.lineTo(0, 0);
  if (filled_) g.endFill();
  // r_ holds the rest of the full turn with the opposite sign: a0 = 1, a1 = 2 and growing angles
  // give 2 - 6.28 - 1 = -5.28. As the finger nears a0 from the far side r_ nears 0; at a1 = 0.9 it
  // is -0.1, so the direction flips and the next frame draws a thin sector instead of an almost
  // full one.
  r_ = (dir_ ? a1 - kTwoPi : a1 + kTwoPi) - a0;
  if (std::abs(r_) < FLIP_MARGIN) dir_ = !dir_;
}

}  // namespace mech
