/*
 * Builds a round body that hides its own skin and shows a picture instead.
 */
#include "mech/apparatus/verticalDrop/Ball.h"

#include "physics/manager/RManager.h"

namespace mech {

std::shared_ptr<Ball> Ball::create(const std::string& atlas) { return std::shared_ptr<Ball>(new Ball(atlas)); }

Ball::Ball(const std::string& atlas) : Circle(0, 0, kRadius) {
  setHasSkin(false);
  auto pic = physics::RManager::getInstance().getImage(atlas, "ball");
  // The body's origin is its centre, so the picture's top-left corner goes 32 up and left of it.
  pic->setX(-32);
  pic->setY(-32);
  pic->setTouchable(false);
  addChild(pic);
}

}  // namespace mech
