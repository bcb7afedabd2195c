#pragma once
// JointProVO: a joint to be made: two bodies and their two anchors (body
// points from the point query; world points where the spring and rope
// commands fill them), with optional settings copied onto the joint by name.

#include <memory>
#include <optional>

#include "platform/core/Value.h"
#include "platform/phys/Vec2.h"

namespace platform::phys {
class Body;
}

namespace mech {

struct JointProVO {
  JointProVO(std::shared_ptr<platform::phys::Body> b1 = nullptr,
             std::shared_ptr<platform::phys::Body> b2 = nullptr,
             std::optional<platform::phys::Vec2> a1 = std::nullopt,
             std::optional<platform::phys::Vec2> a2 = std::nullopt)
      : body1(std::move(b1)), body2(std::move(b2)), anchor1(a1), anchor2(a2) {}

  std::shared_ptr<platform::phys::Body> body1;  // may be the world's static body
  std::shared_ptr<platform::phys::Body> body2;
  std::optional<platform::phys::Vec2> anchor1;
  std::optional<platform::phys::Vec2> anchor2;
  // Settings such as {frequency, damping}; none when absent.
  platform::core::Value property;
};

}  // namespace mech
