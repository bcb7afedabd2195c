#include "mech/apparatus/fixedPulley/RopeDirection.h"

#include <cmath>
#include <initializer_list>
#include <numbers>

namespace mech {

namespace {

using Vec2 = RopeDirection::Vec2;

double length(Vec2 v) { return std::hypot(v.x, v.y); }

// v turned by a (clockwise on the screen for a > 0).
Vec2 turned(Vec2 v, double a) {
  const double c = std::cos(a), s = std::sin(a);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// How far either distance of a saved handle may be off (px).
constexpr double kSlack = 2;

}  // namespace

double RopeDirection::handleDistance() { return std::hypot(kRope, kRadius); }

RopeDirection RopeDirection::start(bool left) {
  RopeDirection d;
  // As a new pulley stands: each rope hangs straight down from the wheel's
  // rim, so that its hook hangs still.
  d.place = left ? Vec2{-79, 327} : Vec2{74, 327};
  d.qieP = left ? Vec2{-79, 27} : Vec2{74, 27};
  d.rotation = rotationOf(d.qieP, left);
  return d;
}

RopeDirection RopeDirection::toward(Vec2 touch, bool left) {
  Vec2 dir = touch - kWheel;
  const double len = length(dir);
  dir = len > 0 && std::isfinite(len) ? dir * (1 / len) : Vec2{0, 1};
  // The tangent from the handle touches the wheel where the radius makes the
  // angle acos(r / handle distance) with the handle's direction.
  const double alpha = std::acos(kRadius / handleDistance());
  RopeDirection d;
  d.qieP = kWheel + turned(dir * kRadius, left ? alpha : -alpha);
  d.place = kWheel + dir * handleDistance();
  d.rotation = rotationOf(d.qieP, left);
  return d;
}

double RopeDirection::rotationOf(Vec2 qieP, bool left) {
  const Vec2 v = kWheel - qieP;
  const double a = std::atan2(v.y, v.x);
  return left ? a : std::remainder(a + std::numbers::pi, 2 * std::numbers::pi);
}

bool RopeDirection::plausible(Vec2 place, Vec2 qieP) {
  for (double v : {place.x, place.y, qieP.x, qieP.y})
    if (!std::isfinite(v)) return false;
  return std::abs(length(place - kWheel) - handleDistance()) <= kSlack &&
         std::abs(length(qieP - kWheel) - kRadius) <= kSlack;
}

}  // namespace mech
