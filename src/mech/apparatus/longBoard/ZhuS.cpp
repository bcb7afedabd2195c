/*
 * Makes a 20 x 51 box that is seen but gives no collision response, by turning the shapes of a
 * newly built body into sensors.
 */
#include "mech/apparatus/longBoard/ZhuS.h"

#include "mech/util/ImageUtil.h"

namespace mech {

std::shared_ptr<ZhuS> ZhuS::create() { return std::shared_ptr<ZhuS>(new ZhuS()); }

ZhuS::ZhuS() : Box(0, 0, 20, 51) {
  setAllowSlice(false);
  setAllowSaveData(false);
  auto picture = ImageUtil::pictureOr(kAtlas, "zhuX", 20, 51);
  picture->setPivotX(picture->width() / 2);
  picture->setPivotY(picture->height() / 2);
  // Touches pass by the picture, which is only decoration on the box.
  picture->setTouchable(false);
  addChild(picture);
}

void ZhuS::init() {
  const bool fresh = !_body;
  Box::init();
  if (!fresh || !_body) return;
  for (auto& s : _body->shapes()) s->setSensorEnabled(true);
}

}  // namespace mech
