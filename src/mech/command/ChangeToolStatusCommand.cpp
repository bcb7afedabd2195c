#include "mech/command/ChangeToolStatusCommand.h"

#include "mech/manager/MechTouchManager.h"
#include "physics/logging/Printer.h"

namespace mech {

void ChangeToolStatusCommand::execute(const platform::mvc::Notification& note) {
  const auto& name = note.getBody().value();
  if (!name.isString()) {
    physics::Printer::print("ChangeToolStatusCommand", "a tool name is needed");
    return;
  }
  if (auto error = MechTouchManager::getInstance().changeTouchState(name.asString(), note.getType()))
    physics::Printer::print("ChangeToolStatusCommand", *error);
}

}  // namespace mech
