/*
 * Creates a body traced from its own picture and places it at the middle of the stage.
 */
#include "mech/body/Egg.h"

#include "mech/util/BuiltInAtlas.h"
#include "mech/popup/SimpleMechanicPopup.h"
#include "physics/data/AppStr.h"

namespace mech {

std::shared_ptr<Egg> Egg::create() {
  auto egg = std::shared_ptr<Egg>(new Egg());
  // Tracing works on a finished object, so it happens here and not in the constructor.
  BuiltInAtlas::traceBody(egg, kAtlas, "egg", kDensity);
  return egg;
}

std::string Egg::getPropertySetClassName() const { return SimpleMechanicPopup::kClassName; }

std::optional<MechanicsBase::Point> Egg::footholdGlobalPoint() const {
  return Point{physics::AppStr::W / 2.0, physics::AppStr::H() / 2.0};
}

}  // namespace mech
