/*
 * Stores a rectangle's position and size, which the base build later reads, and marks its body as
 * dynamic.
 */
#include "mech/body/Box.h"

namespace mech {

std::shared_ptr<Box> Box::create(double x, double y, double width, double height) {
  return std::shared_ptr<Box>(new Box(x, y, width, height));
}

Box::Box(double x, double y, double width, double height) {
  setX(x);
  setY(y);
  _width = width;
  _height = height;
}

void Box::defineBody() { _bodyType = platform::phys::BodyType::Dynamic; }

}  // namespace mech
