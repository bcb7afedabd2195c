#pragma once
// IRayPen: what the small-deformation set-up uses of the light-ray pen it
// builds as a part. The pen (RayPen) implements it. The set-up makes it by
// its saved name through the class registry (apparatus role), holds it as a
// MechanicsBase, and reads where its beam ends on the ruler.
//
// Units: world px.

#include <memory>
#include <optional>

#include "mech/base/MechanicsBase.h"
#include "platform/phys/Vec2.h"

namespace mech {

class IRayPen {
 public:
  // The pen's saved qualified class name (RayPen::kClassName).
  static constexpr const char* kRayPenClass = "cn.com.mirelo.mech.view::RayPen";

  virtual ~IRayPen() = default;
  // A new pen from the class registry; null (the registry logs it) when
  // none is registered under kRayPenClass.
  static std::shared_ptr<MechanicsBase> make() { return MechanicsBase::createByName(kRayPenClass); }
  // The end of the last segment of the beam's last trace; none when that
  // trace is empty.
  virtual std::optional<platform::phys::Vec2> beamEnd() const = 0;
};

}  // namespace mech
