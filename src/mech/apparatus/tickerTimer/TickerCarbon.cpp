/*
 * Builds the carbon disc with no bounce and no friction and bars the user from dragging, slicing
 * or rotating it. It refers to its timer weakly, so the disc does not keep the timer alive.
 */
#include "mech/apparatus/tickerTimer/TickerCarbon.h"

#include "mech/util/CallbackTypeStr.h"
#include "mech/util/SensorShapes.h"
#include "platform/phys/Shape.h"

namespace mech {

std::shared_ptr<TickerCarbon> TickerCarbon::create(const std::shared_ptr<VTickerTimer>& root) {
  auto disc = std::shared_ptr<TickerCarbon>(new TickerCarbon());
  disc->root_ = root;
  return disc;
}

TickerCarbon::TickerCarbon() : Circle(0, 0, kRadius) {
  platform::phys::Material m;
  m.elasticity = 0;
  m.dynamicFriction = 0;
  m.staticFriction = 0;
  m.density = 0.3;
  m.rollingFriction = 0;
  _material = m;
  setAllowDrag(false);
  setAllowMove(false);
  setAllowSlice(false);
  setAllowRotation(false);
  setAllowSaveData(false);
}

// May be called again: the callback type and sensor state are set only by the call that creates
// the body.
void TickerCarbon::init() {
  const bool fresh = !_body;
  Circle::init();
  if (!fresh || !_body) return;
  _body->setAllowRotation(false);
  addCbType(CallbackTypeStr::TICKER_CARBON());
  setSensorEnabled(true);
}

bool TickerCarbon::sensorEnabled() const { return SensorShapes::enabled(_body); }

void TickerCarbon::setSensorEnabled(bool on) { SensorShapes::setEnabled(_body, on); }

}  // namespace mech
