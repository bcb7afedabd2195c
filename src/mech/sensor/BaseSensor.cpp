/*
 * Turns a plain box into an overlap detector by adjusting the body right after the base class has
 * built it; the flag's getter and setter work on the first shape alone.
 */
#include "mech/sensor/BaseSensor.h"

#include "platform/phys/Body.h"
#include "platform/phys/Shape.h"

namespace mech {

std::shared_ptr<BaseSensor> BaseSensor::create(double x, double y, double width, double height) {
  return std::shared_ptr<BaseSensor>(new BaseSensor(x, y, width, height));
}

BaseSensor::BaseSensor(double x, double y, double width, double height) : Box(x, y, width, height) {}

void BaseSensor::init() {
  // Noted before the base call, so a repeated init() does not undo later changes.
  const bool built = _body != nullptr;
  Box::init();
  if (built || !_body) return;
  _body->setType(platform::phys::BodyType::Kinematic);
  if (!_body->shapes().empty()) _body->shapes().front()->setSensorEnabled(true);
}

bool BaseSensor::sensorEnabled() const {
  return _body && !_body->shapes().empty() && _body->shapes().front()->sensorEnabled();
}

void BaseSensor::setSensorEnabled(bool on) {
  if (_body && !_body->shapes().empty()) _body->shapes().front()->setSensorEnabled(on);
}

}  // namespace mech
