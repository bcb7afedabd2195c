#include "mech/command/RegisterViewManager.h"

#include <memory>

#include "mech/mediator/MechaicsSetMediator.h"
#include "physics/PhysicsFacade.h"

namespace mech {

// The tools menu comes with the tools; the world settings callout is here.
RegisterViewManager::RegisterViewManager() {
  auto& facade = physics::PhysicsFacade::getInstance();
  if (!facade.hasMediator(MechaicsSetMediator::NAME))
    facade.registerMediator(std::make_shared<MechaicsSetMediator>());
}

}  // namespace mech
