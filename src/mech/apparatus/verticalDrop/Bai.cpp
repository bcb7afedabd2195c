/*
 * Gives an upright bar its body and picture, both centred on the same origin, and takes the
 * picture off again before the box is torn down.
 */
#include "mech/apparatus/verticalDrop/Bai.h"

#include "physics/manager/RManager.h"

namespace mech {

std::shared_ptr<Bai> Bai::create(const std::string& atlas, const std::string& picture, double xOffset,
                                 double heightChange) {
  return std::shared_ptr<Bai>(
      new Bai(physics::RManager::getInstance().getImage(atlas, picture), xOffset, heightChange));
}

// With no picture the body falls back to a 15 by 15 square, so a missing image still leaves a
// usable box.
Bai::Bai(const std::shared_ptr<platform::display::Image>& picture, double xOffset, double heightChange)
    : Box(0, 0, kWidth, picture ? picture->height() + heightChange : kWidth), pic_(picture) {
  setAllowSlice(false);
  setAllowPopset(false);
  setHasSkin(false);
  if (pic_) {
    pic_->setX(xOffset);
    pic_->setY(-pic_->height() / 2);
    // The bar takes the touches that raise the hammer (its owner listens on it).
    addChild(pic_);
  }
}

void Bai::destory() {
  if (pic_) pic_->removeFromParent();
  Box::destory();
}

}  // namespace mech
