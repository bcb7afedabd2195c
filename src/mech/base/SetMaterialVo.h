#pragma once
// SetMaterialVo: one entry of the material list of the tools-menu
// configuration (`material-conf`): its numbers, icons, name and the material
// texture it shows.

#include <string>

namespace mech {

struct SetMaterialVo {
  double density = 0;          // attribute `density`
  double dynamicFriction = 0;  // attribute `friction`
  double elasticity = 0;       // attribute `elasticity`
  std::string downIcon, upIcon, name;
  std::string materialStr;  // a material texture name ("woodMaterial" ...)
};

}  // namespace mech
