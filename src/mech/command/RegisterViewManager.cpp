/*
 * Registers each mediator only if its name is still free, so making a second instance leaves the
 * existing ones in place. PopupToolsCommand, SwitchDragToolCommand and MechanicsSetCommand look
 * these mediators up by the same names.
 */
#include "mech/command/RegisterViewManager.h"

#include <memory>

#include "mech/mediator/MechaicsSetMediator.h"
#include "mech/mediator/ToolsMenuMediator.h"
#include "physics/PhysicsFacade.h"

namespace mech {

// The tool bar's menus, then the world settings callout.
RegisterViewManager::RegisterViewManager() {
  auto& facade = physics::PhysicsFacade::getInstance();
  if (!facade.hasMediator(ToolsMenuMediator::NAME))
    facade.registerMediator(std::make_shared<ToolsMenuMediator>());
  if (!facade.hasMediator(MechaicsSetMediator::NAME))
    facade.registerMediator(std::make_shared<MechaicsSetMediator>());
}

}  // namespace mech
