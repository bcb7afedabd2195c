/*
 * Sizes a fluid box from its picture, hides that picture, and passes drags on to another body when
 * one is set.
 */
#include "mech/apparatus/motionComposition/MotionWater.h"

namespace mech {

std::shared_ptr<MotionWater> MotionWater::create(const std::shared_ptr<platform::display::Image>& picture) {
  return std::shared_ptr<MotionWater>(new MotionWater(picture));
}

MotionWater::MotionWater(const std::shared_ptr<platform::display::Image>& picture) {
  const double w = picture ? picture->width() : 60, h = picture ? picture->height() : 780;
  if (picture) {
    picture->setScaleX(0.8);
    picture->setPivotX(picture->width() / 2 / 0.8);
    picture->setPivotY(h / 2);
    picture->setAlpha(0);
    addChild(picture);
  }
  // A missing picture counts as 60 × 780, which gives a 48 × 840 box.
  _width = w * 0.8;
  _height = h + 60;
  setDensity(1);
  setViscosity(2);
  setMinDensity(kMinDensity);
  setMaxDensity(kMaxDensity);
  setAllowSaveData(false);
  setAllowSlice(false);
  setHasSkin(false);
}

std::shared_ptr<platform::phys::Body> MotionWater::dragTarget() const {
  // The weak pointer may be unset or its body gone; the water's own body is dragged then.
  if (auto b = dragBody_.lock()) return b;
  return _body;
}

}  // namespace mech
