#pragma once
// BodyOriginalVO: an item's values at creation, which the popups' Reset
// button puts back. `rate` and `radio` are a bearing's motor speed and torque.

#include <cmath>
#include <string>

namespace mech {

struct BodyOriginalVO {
  double mass = NAN;  // g
  double density = 1;
  double elasticity = 0;
  double dynamicFirction = 1;
  double staticFriction = 2;
  double rollingFriction = 0.001;
  double fluidDensity = 0;
  double rate = 0;
  double radio = 0;
  std::string defineMaterialSkin;
};

}  // namespace mech
