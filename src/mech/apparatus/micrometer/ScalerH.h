#pragma once
// ScalerH: the micrometer's sleeve scale: half-millimetre lines 1.5 px apart
// from 0 to 15 mm about the base line, numbered every fifth millimetre.

#include <memory>

#include "mech/popup/ScaleShapeEx.h"
#include "platform/display/Sprite.h"

namespace mech {

class ScalerH : public platform::display::Sprite {
 public:
  static std::shared_ptr<ScalerH> create();
  std::string className() const override { return "ScalerH"; }
  // Scales every number of the graduation by num.
  void reScaleTxt(double num);

 protected:
  ScalerH();

 private:
  std::shared_ptr<ScaleShapeEx> _scale;
};

}  // namespace mech
