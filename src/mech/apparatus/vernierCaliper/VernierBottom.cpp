/*
 * Shapes the caliper's sliding lower part with VernierCaliper's shared outline and picture
 * helpers, and keeps the picture's size, from which the caliper works out where its tip box goes.
 */
#include "mech/apparatus/vernierCaliper/VernierBottom.h"

#include "mech/apparatus/vernierCaliper/VernierCaliper.h"

namespace mech {

std::shared_ptr<VernierBottom> VernierBottom::create() {
  return std::shared_ptr<VernierBottom>(new VernierBottom());
}

VernierBottom::VernierBottom() {
  VernierCaliper::outline(*this, {{746, 109}, {192, 110}, {51, 65}, {23, 64}, {22, -1}, {0, 50},
                                  {0, 83}, {47, 82}, {52, 115}, {191, 118}, {761, 119}});
  auto pic = VernierCaliper::picture("body_bottom", 762, 120);
  addChild(pic);
  _pictureWidth = pic->width();
  _pictureHeight = pic->height();
  setAllowDrag(false);
}

void VernierBottom::init() {
  MechanicsBase::init();
  // The lock sits on the body, so it has to follow the base init.
  if (_body) _body->setAllowRotation(false);
}

}  // namespace mech
