#pragma once
// ThrusterVO: the saved form of a thruster inside its apparatus's record
// (the list under `thruster`): where it sits on the body, whether its push
// turns with the body, how hard it pushes and its angle term.

#include <optional>

#include "platform/core/Value.h"
#include "platform/phys/Vec2.h"

namespace mech {

struct ThrusterVO {
  static constexpr const char* kClassName = "cn.com.mirelo.mech.model::ThrusterVO";

  // Attachment point in the carrying body's coordinates (px).
  platform::phys::Vec2 anchor;
  // True: the push turns with the body.
  bool follow = false;
  // Impulse per step (g·px/s); 0.2 N by default.
  double forceValue = 680.2721088435375;
  // Radians; see ThrusterObj::offsetRota.
  double offsetRota = 0;

  // Lets records copied through serialisation keep the type.
  static void registerAlias();
  platform::core::Value toValue() const;
  // None when the anchor is not a finite vector; missing numbers take the defaults.
  static std::optional<ThrusterVO> fromValue(const platform::core::Value& record);
};

}  // namespace mech
