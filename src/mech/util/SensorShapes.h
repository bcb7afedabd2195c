#pragma once
// SensorShapes: the sensor flag of a body's shapes, as the apparatus that
// are sensors (hooks, tapes, timers, tracks, the spring scale) read and set
// it: read off the first shape, set on every shape. No body: not a sensor,
// and nothing to set.

#include <memory>

#include "platform/phys/Body.h"
#include "platform/phys/Shape.h"

namespace mech::SensorShapes {

inline bool enabled(const std::shared_ptr<platform::phys::Body>& body) {
  return body && !body->shapes().empty() && body->shapes().front()->sensorEnabled();
}

inline void setEnabled(const std::shared_ptr<platform::phys::Body>& body, bool on) {
  if (!body) return;
  for (auto& s : body->shapes()) s->setSensorEnabled(on);
}

}  // namespace mech::SensorShapes
