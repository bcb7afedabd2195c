/*
 * Makes a frictionless box as large as its picture and, when the first init() gives it a body,
 * marks that body as a bullet and stops it turning. setGroup() works on the body itself, so before
 * init() it does nothing.
 */
#include "mech/apparatus/motionComposition/MotionBlock.h"

#include "platform/phys/Body.h"

namespace mech {

std::shared_ptr<MotionBlock> MotionBlock::create(const std::shared_ptr<platform::display::Image>& picture) {
  return std::shared_ptr<MotionBlock>(new MotionBlock(picture));
}

// Each side falls back on its own: with no picture, or a size of zero, the box is 40 wide or 30
// high.
MotionBlock::MotionBlock(const std::shared_ptr<platform::display::Image>& picture)
    : Box(0, 0, picture && picture->width() > 0 ? picture->width() : 40,
          picture && picture->height() > 0 ? picture->height() : 30) {
  if (picture) {
    picture->setPivotX(picture->width() / 2);
    picture->setPivotY(picture->height() / 2);
    addChild(picture);
  }
  platform::phys::Material m;
  m.elasticity = 0;
  m.dynamicFriction = 0;
  m.staticFriction = 0;
  m.density = kDensity;
  m.rollingFriction = 0;
  _material = m;
  setAllowSaveData(false);
  setAllowSlice(false);
  setAllowRotation(false);
  setHasSkin(false);
}

void MotionBlock::init() {
  const bool fresh = !_body;
  Box::init();
  if (!fresh || !_body) return;
  _body->setBullet(true);
  _body->setAllowRotation(false);
}

void MotionBlock::setGroup(const std::shared_ptr<platform::phys::InteractionGroup>& group) {
  if (_body) _body->setGroup(group);
}

}  // namespace mech
