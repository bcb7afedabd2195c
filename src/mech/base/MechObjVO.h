#pragma once
// MechObjVO: the pose of an item's body (px, radians), saved under `mech`;
// and the saved form of engine 2D vectors.

#include <optional>

#include "platform/core/Value.h"
#include "platform/phys/Vec2.h"

namespace mech {

struct MechObjVO {
  static constexpr const char* kClassName = "cn.com.mirelo.mech.base::MechObjVO";
  double x = 0, y = 0, rotation = 0;
  platform::core::Value toValue() const;
  // None unless the record holds three finite numbers.
  static std::optional<MechObjVO> fromValue(const platform::core::Value& record);
};

// An engine 2D vector as records keep it (the alias "platform.phys::Vec2",
// sealed x and y).
platform::core::Value vec2ToValue(platform::phys::Vec2 v);
// None unless the record holds finite x and y.
std::optional<platform::phys::Vec2> vec2FromValue(const platform::core::Value& record);

}  // namespace mech
