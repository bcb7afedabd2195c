/*
 * Builds the sleeve graduation as one ScaleShapeEx child and lets touches pass; reScaleTxt picks
 * the numbers out of its children by type and leaves the other children alone.
 */
#include "mech/apparatus/micrometer/ScalerH.h"

#include "platform/display/TextField.h"

namespace mech {

std::shared_ptr<ScalerH> ScalerH::create() { return std::shared_ptr<ScalerH>(new ScalerH()); }

ScalerH::ScalerH() {
  _scale = ScaleShapeEx::create();
  _scale->initMicrometerH();
  addChild(_scale);
  setTouchable(false);
}

void ScalerH::reScaleTxt(double num) {
  for (int i = 0; i < _scale->numChildren(); ++i)
    if (auto* t = dynamic_cast<platform::display::TextField*>(_scale->getChildAt(i).get())) {
      t->setScaleX(num);
      t->setScaleY(num);
    }
}

}  // namespace mech
