/*
 * Carries the five material coefficients between engine materials, saved records and this plain
 * struct. Records are read field by field over the struct's defaults, so a partial record still
 * gives a complete material.
 */
#include "mech/base/MaterialVO.h"

namespace mech {

namespace {
void take(const platform::core::Value& r, const char* key, double& into) {
  if (r.isObject() && r[key].isNumber()) into = r[key].toNumber();
}
}  // namespace

MaterialVO MaterialVO::getMaterialVO_fromObj(const platform::core::Value& record) {
  MaterialVO vo;
  take(record, "elasticity", vo.elasticity);
  // This spelling is the saved key, while the engine's member is dynamicFriction; changing the key
  // would make existing records fall back to the default.
  take(record, "dynamicFirction", vo.dynamicFirction);
  take(record, "staticFriction", vo.staticFriction);
  take(record, "density", vo.density);
  take(record, "rollingFriction", vo.rollingFriction);
  return vo;
}

void MaterialVO::setMaterial(const platform::phys::Material& m) {
  elasticity = m.elasticity;
  dynamicFirction = m.dynamicFriction;
  staticFriction = m.staticFriction;
  density = m.density;
  rollingFriction = m.rollingFriction;
}

platform::phys::Material MaterialVO::toMaterial() const {
  // The values follow the engine struct's member order; all are doubles, so a swap would still
  // compile.
  return {elasticity, dynamicFirction, staticFriction, density, rollingFriction};
}

platform::core::Value MaterialVO::toValue() const {
  auto v = platform::core::Value::object(kClassName);
  v["elasticity"] = elasticity;
  v["dynamicFirction"] = dynamicFirction;
  v["staticFriction"] = staticFriction;
  v["density"] = density;
  v["rollingFriction"] = rollingFriction;
  return v;
}

}  // namespace mech
