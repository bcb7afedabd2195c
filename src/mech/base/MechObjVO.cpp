/*
 * Turns body poses and 2D vectors into records and back. Reading is all or nothing: one missing,
 * non-numeric or non-finite field gives none, so a caller never gets a half-filled pose.
 */
#include "mech/base/MechObjVO.h"

#include <cmath>

#include "mech/command/RegisterCommandManager.h"

namespace mech {

namespace {
// Tests for an object before indexing, and counts NaN or infinity as missing.
std::optional<double> finite(const platform::core::Value& r, const char* key) {
  if (!r.isObject() || !r[key].isNumber()) return std::nullopt;
  double d = r[key].toNumber();
  return std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
}
}  // namespace

platform::core::Value MechObjVO::toValue() const {
  auto v = platform::core::Value::object(kClassName);
  v["x"] = x;
  v["y"] = y;
  v["rotation"] = rotation;
  return v;
}

std::optional<MechObjVO> MechObjVO::fromValue(const platform::core::Value& record) {
  auto x = finite(record, "x"), y = finite(record, "y"), r = finite(record, "rotation");
  if (!x || !y || !r) return std::nullopt;
  return MechObjVO{*x, *y, *r};
}

platform::core::Value vec2ToValue(platform::phys::Vec2 p) {
  auto v = platform::core::Value::object(RegisterCommandManager::kVec2Alias);
  v["x"] = p.x;
  v["y"] = p.y;
  // A reference, so the changes land in v itself. The sealed count must equal the number of fields
  // written above.
  auto& o = v.asObject();
  o.sealedCount = 2;
  o.dynamic = false;
  return v;
}

std::optional<platform::phys::Vec2> vec2FromValue(const platform::core::Value& record) {
  auto x = finite(record, "x"), y = finite(record, "y");
  if (!x || !y) return std::nullopt;
  return platform::phys::Vec2{*x, *y};
}

}  // namespace mech
