/*
 * Wraps a picture in a box of the picture's size and turns the box's shapes into sensors once the
 * base init has run.
 */
#include "mech/apparatus/springScale/ReadKd.h"
#include "mech/util/SensorShapes.h"

namespace mech {

std::shared_ptr<ReadKd> ReadKd::create(std::shared_ptr<platform::display::DisplayObject> picture) {
  return std::shared_ptr<ReadKd>(new ReadKd(std::move(picture)));
}

ReadKd::ReadKd(std::shared_ptr<platform::display::DisplayObject> picture) : _picture(std::move(picture)) {
  // Without a picture the size stays as the base set it and no child is added.
  if (_picture) {
    _width = _picture->width();
    _height = _picture->height();
    addChild(_picture);
  }
  setAllowSlice(false);
}

void ReadKd::init() {
  Box::init();
  setSensorEnabled(true);
}

bool ReadKd::sensorEnabled() const { return SensorShapes::enabled(_body); }

void ReadKd::setSensorEnabled(bool on) { SensorShapes::setEnabled(_body, on); }

}  // namespace mech
