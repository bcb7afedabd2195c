/*
 * Draws a bob at its rest point plus a shift, rise and scale worked out from an offset and a
 * phase. The delay and amplitude fields are only stored and reset here; the owner advances them.
 */
#include "mech/apparatus/forcedVibration/VibrationBall.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/display/Quad.h"

namespace mech {

namespace display = platform::display;

namespace {
constexpr double kClearSide = 40;
const double kSideFactor = 0.5 * std::cos(VibrationBall::kViewAngle * std::numbers::pi);
const double kRiseFactor = 0.5 * std::sin(VibrationBall::kViewAngle * std::numbers::pi);
}  // namespace

std::shared_ptr<VibrationBall> VibrationBall::create(const std::shared_ptr<display::Image>& picture, int len,
                                                     int index, double x, double y) {
  return std::shared_ptr<VibrationBall>(new VibrationBall(picture, len, index, x, y));
}

VibrationBall::VibrationBall(const std::shared_ptr<display::Image>& picture, int len_, int index_, double x,
                             double y)
    : len(len_), index(index_), orignX(x), orignY(y) {
  if (picture && picture->width() > 0) {
    picture_ = picture;
  } else {
    // An invisible box stands in, so picture_ is never null and centerP can read its height.
    auto clear = display::Quad::create(kClearSide, kClearSide, 0xFFFFFF);
    clear->setAlpha(0);
    picture_ = clear;
  }
  picture_->setPivotX(picture_->width() / 2);
  picture_->setPivotY(kTieY);
  addChild(picture_);
  reset();
}

display::Point VibrationBall::placement(display::Point rest, double o, double a) {
  // At offset 600 and phase 0 the ball shifts 46.9 sideways and rises 296.3. The absolute value
  // makes it rise on both sides of rest.
  return {rest.x + o * kSideFactor, rest.y - std::abs(o * std::cos(a) * kRiseFactor)};
}

void VibrationBall::place(double o, double a) {
  const auto p = placement({orignX, orignY}, o, a);
  setX(p.x);
  setY(p.y);
  setScaleX(scaleAt(o));
  setScaleY(scaleAt(o));
}

void VibrationBall::reset() {
  dir = 1;
  poNum = 0;
  ang = 0;
  setX(orignX);
  setY(orignY);
  offX = 0;
  setScaleX(1);
  setScaleY(1);
}

double VibrationBall::getAS() {
  speed = std::min(1.0, speed + 0.02);
  return speed;
}

display::Point VibrationBall::centerP() const {
  // The pivot puts the local origin at the tie point, so the centre of a picture 100 high lies 36
  // below it.
  return localToGlobal({0, picture_->height() / 2 - kTieY});
}

}  // namespace mech
