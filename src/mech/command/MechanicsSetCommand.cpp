/*
 * Passes the notification's body, taken as a display object, to the show() of the settings
 * mediator, which RegisterViewManager registers. Until that has happened the command does nothing.
 */
#include "mech/command/MechanicsSetCommand.h"

#include "mech/mediator/MechaicsSetMediator.h"
#include "physics/PhysicsFacade.h"
#include "platform/display/DisplayObject.h"

namespace mech {

void MechanicsSetCommand::execute(const platform::mvc::Notification& note) {
  auto& facade = physics::PhysicsFacade::getInstance();
  auto mediator = facade.retrieveMediator<MechaicsSetMediator>(MechaicsSetMediator::NAME);
  if (!mediator) return;
  mediator->show(note.getBody().object<platform::display::DisplayObject>());
}

}  // namespace mech
