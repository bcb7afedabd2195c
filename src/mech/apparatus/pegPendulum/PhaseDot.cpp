/*
 * Adds to a circle the state of a body that detects without pushing back: init() builds it once,
 * and the sensor switch lives on the body's first shape, so before a body exists it reads false
 * and setting it does nothing.
 */
#include "mech/apparatus/pegPendulum/PhaseDot.h"

#include "mech/util/CallbackTypeStr.h"
#include "platform/phys/Body.h"
#include "platform/phys/Shape.h"

namespace mech {

std::shared_ptr<PhaseDot> PhaseDot::create() { return std::shared_ptr<PhaseDot>(new PhaseDot()); }

PhaseDot::PhaseDot() : Circle(0, 0, kRadius) {
  setAllowDrag(false);
  setAllowSlice(false);
}

void PhaseDot::init() {
  const bool fresh = !_body;
  Circle::init();
  // Stops a repeated init() from setting the sensor flag again and adding the callback type twice.
  if (!fresh || !_body) return;
  setSensorEnabled(true);
  _body->setType(platform::phys::BodyType::Kinematic);
  addCbType(CallbackTypeStr::PHASE_DOT());
}

bool PhaseDot::sensorEnabled() const {
  return _body && !_body->shapes().empty() && _body->shapes().front()->sensorEnabled();
}

void PhaseDot::setSensorEnabled(bool on) {
  if (_body && !_body->shapes().empty()) _body->shapes().front()->setSensorEnabled(on);
}

}  // namespace mech
