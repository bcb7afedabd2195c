#pragma once
// MaterialVO: the saved form of a material (the five coefficients).

#include "platform/core/Value.h"
#include "platform/phys/Material.h"

namespace mech {

struct MaterialVO {
  static constexpr const char* kClassName = "cn.com.mirelo.mech.base::MaterialVO";
  double elasticity = 0;
  double dynamicFirction = 1;
  double staticFriction = 2;
  double density = 1;
  double rollingFriction = 0.001;

  MaterialVO() = default;
  explicit MaterialVO(const platform::phys::Material& m) { setMaterial(m); }
  // From any record carrying the five fields; a missing or non-numeric one keeps its default.
  static MaterialVO getMaterialVO_fromObj(const platform::core::Value& record);
  void setMaterial(const platform::phys::Material& m);
  platform::phys::Material toMaterial() const;
  platform::core::Value toValue() const;
};

}  // namespace mech
