/*
 * Builds the ball's body, listens for drags and impacts on it, and turns both into events and
 * sound. The constructor sets the material and the picture; init() lets the base circle build the
 * body and then attaches the group, sensor and listeners to it. A drag begin stores the touch and
 * its start point, and the drag end measures from that point to choose between a tap and a real
 * pull. Impacts arrive through a physics listener that destory() takes away again.
 */
#include "mech/oscillator/PhaseBall.h"

#include <algorithm>
#include <cmath>

#include "mech/SoundStr.h"
#include "mech/event/DragEvent.h"
#include "mech/oscillator/PhasePositionEvent.h"
#include "mech/manager/SoundManager.h"
#include "mech/model/MechInteractionGroup.h"
#include "mech/util/CallbackTypeStr.h"
#include "platform/core/Context.h"
#include "platform/phys/Body.h"
#include "platform/phys/InteractionGroup.h"
#include "platform/phys/InteractionListener.h"
#include "platform/phys/Shape.h"

namespace mech {

namespace phys = platform::phys;
namespace display = platform::display;

namespace {

// Kept as an instance of the current context, so balls made in the same context get the same group
// object.
struct PhaseGroupSlot {
  std::shared_ptr<phys::InteractionGroup> group =
      phys::InteractionGroup::create(false, MechInteractionGroup::WALL_GROUP());
};

// Impulse (g·px/s) times speed (px/s) scaled to a volume of 0..1.
constexpr double kVolumeScale = 0.000001 / 50;

}  // namespace

const std::shared_ptr<phys::InteractionGroup>& PhaseBall::phaseGroup() {
  return platform::core::Context::current().instance<PhaseGroupSlot>().group;
}

std::shared_ptr<PhaseBall> PhaseBall::create(const std::shared_ptr<display::Image>& skin,
                                             bool isAddBackSensor) {
  return std::shared_ptr<PhaseBall>(new PhaseBall(skin, isAddBackSensor));
}

// The circle sits at (0, 0) in the ball's own units, so a pivot at half the skin's width and
// height puts the middle of the picture on the centre of the body.
PhaseBall::PhaseBall(const std::shared_ptr<display::Image>& skin, bool isAddBackSensor)
    : Circle(0, 0, kRadius), isAddBackSensor_(isAddBackSensor) {
  phys::Material m;
  m.elasticity = 1;
  m.dynamicFriction = 0;
  m.staticFriction = 0;
  m.density = 7.8;
  m.rollingFriction = 0;
  _material = m;
  if (skin) {
    skin->setPivotX(skin->width() / 2);
    skin->setPivotY(skin->height() / 2);
    addChild(skin);
  }
  setAllowSlice(false);
  setAllowRotation(false);
  setAllowSaveData(false);
}

PhaseBall::~PhaseBall() = default;

void PhaseBall::init() {
  // Must be read before the base's init(), which may create the body. A later call with the body
  // already there stops at the check below, or the ball would get a second sensor and a second set
  // of listeners.
  const bool fresh = !_body;
  Circle::init();
  if (!fresh || !_body) return;
  _body->setBullet(true);
  _body->setGroup(phaseGroup());
  addCbType(CallbackTypeStr::PHASE_BALL());
  if (isAddBackSensor_) {
    // With these corners the sensor runs from the centre up to 60 units above it, which is 34
    // units past the top of the ball (60 - 26).
    auto sensor = phys::Shape::polygon({{kSensorLeft, kSensorTop},
                                        {kSensorRight, kSensorTop},
                                        {kSensorRight, kSensorBottom},
                                        {kSensorLeft, kSensorBottom}});
    sensor->setSensorEnabled(true);
    _body->addShape(sensor);
  }
  // The handlers are stored by the ball itself, so a shared pointer in them would keep the ball
  // alive for ever; a weak one lets it go.
  std::weak_ptr<PhaseBall> weak = std::static_pointer_cast<PhaseBall>(shared_from_this());
  addEventListener(DragEvent::BEGIN, [weak](display::Event& e) {
    if (auto self = weak.lock()) self->onDragBegin(e);
  });
  addEventListener(DragEvent::END, [weak](display::Event&) {
    if (auto self = weak.lock()) self->onDragEnd();
  });
  // Both sides of the filter are the balls' common type, so the handler can be called for a
  // contact between two other balls. The body test drops those: when A and B touch, C's handler
  // does nothing.
  impactListener_ = phys::InteractionListener::create(
      phys::CbEvent::Begin, phys::InteractionType::Collision, {CallbackTypeStr::PHASE_BALL()},
      {CallbackTypeStr::PHASE_BALL()}, [weak](phys::InteractionCallback& cb) {
        auto self = weak.lock();
        if (!self || !self->_body) return;
        if (&cb.body1 == self->_body.get() || &cb.body2 == self->_body.get()) self->onImpact();
      });
  addListeners(impactListener_);
}

// Before init() has made a body the display transform gives the point; afterwards the body's own
// position and turn do. An unturned body at (100, 200) gives (100, 174).
display::Point PhaseBall::weldP() const {
  if (!_body) {
    const auto p = localToGlobal({0, -kRadius});
    return p;
  }
  const auto p = _body->localPointToWorld({0, -kRadius});
  return {p.x, p.y};
}

void PhaseBall::onDragBegin(display::Event& event) {
  // The move tool sends its own "begin" with a record; only a touch is a pull.
  auto touch = event.data().object<display::Touch>();
  if (!touch) return;
  touch_ = touch;
  // Copied as numbers because onDragEnd() reads the same touch object again for the finger's
  // latest position.
  startPoint_ = {touch->globalX(), touch->globalY()};
  PhasePositionEvent e(PhasePositionEvent::BALL_DRAG_BEGIN, false,
                       std::static_pointer_cast<display::DisplayObject>(shared_from_this()));
  dispatchEvent(e);
}

void PhaseBall::onDragEnd() {
  // An end without a stored touch, such as one after a begin that carried a record, sends nothing.
  if (!touch_) return;
  const double dx = touch_->globalX() - startPoint_.x, dy = touch_->globalY() - startPoint_.y;
  // Cleared before the dispatch, so a second end does not send another event.
  touch_.reset();
  // A move of (6, 7) is about 9.2 units and counts as a tap; (6, 8) is exactly 10 and counts as a
  // pull.
  if (std::hypot(dx, dy) < kStartDistance) {
    PhasePositionEvent e(PhasePositionEvent::BALL_CLICK);
    dispatchEvent(e);
  } else {
    PhasePositionEvent e(PhasePositionEvent::BALL_START, false,
                         std::static_pointer_cast<display::DisplayObject>(shared_from_this()));
    dispatchEvent(e);
  }
}

void PhaseBall::onImpact() {
  phys::Vec2 impulse{0, 0};
  // The impulses are added as vectors over the ball's present contacts, so opposite pushes cancel
  // out.
  for (const auto& arbiter : _body->arbiters()) impulse = impulse + arbiter.totalImpulseOn(_body.get());
  const phys::Vec2 v = _body->velocity();
  // An impulse of 50000 at speed 500 gives 25000000 × 0.00000002 = 0.5; from a product of 50000000
  // up the volume stays at 1.
  const double volume = std::min(1.0, std::hypot(impulse.x, impulse.y) * std::hypot(v.x, v.y) * kVolumeScale);
  lastImpactVolume_ = volume;
  ++impactSounds_;
  if (auto sound = SoundManager::getInstance().getSound(SoundStr::NEWTON_BALL_SOUND))
    sound->play(0, 0, physics::SoundTransform{volume, 0});
}

void PhaseBall::destory() {
  if (destroyed_) return;
  // Set before the release work, so a call that comes back here during it returns at once.
  destroyed_ = true;
  if (impactListener_) removeListeners(impactListener_);
  impactListener_.reset();
  touch_.reset();
  Circle::destory();
}

}  // namespace mech
