/*
 * Passes a tool name and the notification's type to the touch manager, then brings the tool bar
 * into line. A refused change leaves the bar alone.
 */
#include "mech/command/ChangeToolStatusCommand.h"

#include "mech/manager/MechTouchManager.h"
#include "mech/mediator/ToolsMenuMediator.h"
#include "platform/mvc/Facade.h"
#include "physics/logging/Printer.h"

namespace mech {

void ChangeToolStatusCommand::execute(const platform::mvc::Notification& note) {
  const auto& name = note.getBody().value();
  if (!name.isString()) {
    physics::Printer::print("ChangeToolStatusCommand", "a tool name is needed");
    return;
  }
  auto& touch = MechTouchManager::getInstance();
  if (auto error = touch.changeTouchState(name.asString(), note.getType())) {
    physics::Printer::print("ChangeToolStatusCommand", *error);
    return;
  }
  // The bar follows every change, whoever asked for it (keys, menus, play/pause).
  if (auto menus = facade().retrieveMediator<ToolsMenuMediator>(ToolsMenuMediator::NAME))
    menus->followTool(touch.getCurrentToolStatus());
}

}  // namespace mech
