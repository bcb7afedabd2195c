#pragma once
// Puts a block's body at the pose its saved record gives (`mech`), as the
// base restore does once init() is over; a block whose parts are joined to
// it in init() needs it there first.

#include "mech/base/MechObjVO.h"
#include "platform/phys/Body.h"

namespace mech {

inline void placeAtRecord(platform::phys::Body& body, const platform::core::Value& record) {
  if (auto pose = MechObjVO::fromValue(record["mech"])) {
    body.setPosition({pose->x, pose->y});
    body.setRotation(pose->rotation);
  }
}

}  // namespace mech
