/*
 * Turns a WaterBeaker into a narrow cylinder by passing other sizes and swapping the picture.
 */
#include "mech/apparatus/beaker/Graduate.h"

#include "mech/util/ImageUtil.h"
#include "physics/manager/ThermalTextureStr.h"

namespace mech {

Graduate::Graduate()
    : WaterBeaker(0x000000, 0.15, 1, 0.7, 13.6,
                  Options{.cupWidth = 125, .cupHeight = 484, .rectRound = 2, .scaleMax = 55, .has5 = true}) {
  // Read later by WaterBeaker::init(): 240 × 125 = 30000 px², that is 30 mL.
  _cupOriHeight = 240;
  bei()->setAlpha(0);
  auto bg = ImageUtil::pictureOr(physics::ThermalTextureStr::GRADUATE, "bg", 190, 540);
  bg->setPivotX(bg->width() / 2);
  bg->setPivotY(bg->height() / 2 - 10);
  bg->setTouchable(false);
  addChildAt(bg, 0);
  setBei(bg);
}

}  // namespace mech
