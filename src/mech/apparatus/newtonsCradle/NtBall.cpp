/*
 * Gives each ball a frictionless, fully elastic body and turns its contacts into knock sounds.
 * Each ball adds its own begin and end listener for the whole ball type and ignores pairs it is
 * not part of, so one contact reaches both of its balls. hitSound, set and cleared on both balls
 * of a pair, keeps the second of them silent.
 */
#include "mech/apparatus/newtonsCradle/NtBall.h"

#include <algorithm>
#include <cmath>

#include "mech/SoundStr.h"
#include "mech/manager/SoundManager.h"
#include "mech/util/BodyUtil.h"
#include "mech/util/CallbackTypeStr.h"
#include "platform/phys/Body.h"
#include "platform/phys/InteractionListener.h"

namespace mech {

namespace phys = platform::phys;
namespace display = platform::display;

std::shared_ptr<NtBall> NtBall::create(const std::shared_ptr<display::Image>& skin) {
  return std::shared_ptr<NtBall>(new NtBall(skin));
}

NtBall::NtBall(const std::shared_ptr<display::Image>& skin) : Circle(0, 0, kRadius), skin_(skin) {
  phys::Material m;
  m.elasticity = 1;
  m.dynamicFriction = 0;
  m.staticFriction = 0;
  m.density = 7.8;
  m.rollingFriction = 0;
  _material = m;
  if (skin_) {
    addChild(skin_);
    reset();
  }
  setAllowSlice(false);
  setAllowSaveData(false);
  setAllowRotation(false);
}

NtBall::~NtBall() = default;

// An impulse of 100000 at speed 250 gives 25000000 / 50000000 = 0.5; from 1 upwards the volume
// stays 1. An infinite or NaN product gives silence, not full volume.
double NtBall::impactVolume(double impulse, double speed) {
  const double v = std::abs(impulse) * std::abs(speed) * kVolumeScale;
  return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0;
}

void NtBall::reset() {
  if (!skin_) return;
  skin_->setPivotX(std::round(skin_->width() / 2));
  skin_->setPivotY(std::round(skin_->height() / 2));
  skin_->setX(0);
  skin_->setY(0);
}

// Null when the body's view is not an NtBall, so callers must test the result.
NtBall* NtBall::ballOf(phys::Body& body) {
  auto view = BodyUtil::getView(body);
  return dynamic_cast<NtBall*>(view.get());
}

void NtBall::init() {
  const bool fresh = !_body;
  Circle::init();
  if (!fresh || !_body) return;
  _body->setBullet(true);
  addCbType(CallbackTypeStr::NT_BALL());
  std::weak_ptr<NtBall> weak = std::static_pointer_cast<NtBall>(shared_from_this());
  auto listener = [weak](phys::CbEvent event) {
    return phys::InteractionListener::create(
        event, phys::InteractionType::Collision, {CallbackTypeStr::NT_BALL()}, {CallbackTypeStr::NT_BALL()},
        [weak, event](phys::InteractionCallback& cb) {
          auto self = weak.lock();
          if (!self || !self->_body) return;
          // The listener hears knocks between any two cradle balls, also those of other pairs in
          // the row.
          if (&cb.body1 != self->_body.get() && &cb.body2 != self->_body.get()) return;
          if (event == phys::CbEvent::Begin)
            self->onBegin(cb.body1, cb.body2);
          else
            self->onEnd(cb.body1, cb.body2);
        });
  };
  beginListener_ = listener(phys::CbEvent::Begin);
  endListener_ = listener(phys::CbEvent::End);
  addListeners(beginListener_);
  addListeners(endListener_);
}

void NtBall::onBegin(phys::Body& a, phys::Body& b) {
  if (hitSound) return;
  phys::Vec2 impulse{0, 0};
  // Sums over all of this ball's contacts as vectors, so a ball touching two neighbours counts
  // both.
  for (const auto& arbiter : _body->arbiters()) impulse = impulse + arbiter.totalImpulseOn(_body.get());
  // The knock's speed is the two balls' relative speed: heard after the
  // step, a striker has already passed its speed on and stands nearly still,
  // so its own speed would silence every knock of the row.
  phys::Body& other = &a == _body.get() ? b : a;
  const phys::Vec2 v = _body->velocity() - other.velocity();
  lastImpactVolume_ = impactVolume(std::hypot(impulse.x, impulse.y), std::hypot(v.x, v.y));
  ++impactSounds_;
  if (auto sound = SoundManager::getInstance().getSound(SoundStr::NEWTON_BALL_SOUND))
    sound->play(0, 0, physics::SoundTransform{lastImpactVolume_, 0});
  for (auto* body : {&a, &b})
    if (auto* ball = ballOf(*body)) ball->hitSound = true;
}

// The first of the two balls to hear the end clears both flags; the other then finds its own flag
// down and returns.
void NtBall::onEnd(phys::Body& a, phys::Body& b) {
  if (!hitSound) return;
  for (auto* body : {&a, &b})
    if (auto* ball = ballOf(*body)) ball->hitSound = false;
}

void NtBall::destory() {
  if (destroyed_) return;
  destroyed_ = true;
  // The listeners hold the ball only weakly and do not go with it, so they are taken off here.
  if (beginListener_) removeListeners(beginListener_);
  if (endListener_) removeListeners(endListener_);
  beginListener_.reset();
  endListener_.reset();
  Circle::destory();
}

}  // namespace mech
