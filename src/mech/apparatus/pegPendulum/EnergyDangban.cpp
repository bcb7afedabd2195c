/*
 * Gives the bar a fixed outline and a picture in the constructor, then a drag sensor and listeners
 * once the base build has made the body. The position setters and the peg lookup use that body
 * when it exists and the display coordinates before then. Drag events reach the owner through two
 * callbacks, read when the event fires, so they may be set or replaced after init.
 */
#include "mech/apparatus/pegPendulum/EnergyDangban.h"

#include "mech/event/DragEvent.h"
#include "physics/manager/RManager.h"
#include "physics/manager/ThermalTextureStr.h"
#include "platform/phys/Body.h"
#include "platform/phys/Shape.h"

namespace mech {

namespace display = platform::display;
namespace phys = platform::phys;

namespace {
constexpr double kPicturePivotX = 11;
constexpr double kPegInset = 8;
}  // namespace

std::shared_ptr<EnergyDangban> EnergyDangban::create() {
  return std::shared_ptr<EnergyDangban>(new EnergyDangban());
}

EnergyDangban::EnergyDangban() {
  points = std::vector<phys::Vec2>{{192.9, -8.7}, {-0.25, -8.5}, {-0.75, 7.25}, {386.3, 7.5}, {386.2, -8.5}};
  phys::Material m;
  m.elasticity = 1;
  m.dynamicFriction = 0;
  m.staticFriction = 0;
  m.density = 2.7;
  m.rollingFriction = 0;
  _material = m;
  setHasSkin(false);
  setAllowRotation(false);
  setAllowSlice(false);
  setAllowSaveData(false);
  picture_ = physics::RManager::getInstance().getImage(physics::ThermalTextureStr::ENERGY_AND_POTENTIAL, "dang");
  if (picture_) {
    pictureW_ = picture_->width();
    pictureH_ = picture_->height();
    picture_->setPivotX(kPicturePivotX);
    picture_->setPivotY(pictureH_ / 2);
    picture_->setTouchable(false);
    addChild(picture_);
  }
}

void EnergyDangban::init() {
  // Read before the base build, so that a repeated init adds no second sensor or pair of
  // listeners.
  const bool fresh = !_body;
  MechanicsBase::init();
  if (!fresh || !_body) return;
  _body->setAllowRotation(false);
  phys::Material area;
  area.density = 0.1;
  // Without its picture (no width) the plate has no drag area.
  if (auto drag = phys::Shape::box(pictureW_, kDragAreaHeight, {pictureW_ / 2, 0}, 0, area)) {
    drag->setSensorEnabled(true);
    _body->addShape(drag);
  }
  // The bar holds these listeners itself, so a shared pointer in them would form a cycle and keep
  // it alive.
  std::weak_ptr<EnergyDangban> weak = std::static_pointer_cast<EnergyDangban>(shared_from_this());
  addEventListener(DragEvent::BEGIN, [weak](display::Event&) {
    if (auto self = weak.lock(); self && self->startDragFunc) self->startDragFunc();
  });
  addEventListener(DragEvent::END, [weak](display::Event&) {
    if (auto self = weak.lock(); self && self->endDragFunc) self->endDragFunc();
  });
}

void EnergyDangban::setPositionX(double x) {
  if (!_body) return setX(x);
  _body->setPosition({x, _body->position().y});
}

void EnergyDangban::setPositionY(double y) {
  if (!_body) return setY(y);
  _body->setPosition({_body->position().x, y});
}

display::Point EnergyDangban::pegPoint() const {
  // With a 400 × 16 picture and the centre at x = 193, the peg lies at x = 1, 8 below the centre.
  const phys::Vec2 c = _body ? _body->worldCOM() : phys::Vec2{x() + 193, y()};
  return {c.x - pictureW_ / 2 + kPegInset, c.y + pictureH_ / 2};
}

}  // namespace mech
