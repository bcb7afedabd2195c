/*
 * Sets the engine's world drag from the notification's body, or flips the present setting without
 * one; an engine not yet initialised is left alone.
 */
#include "mech/command/ChangeWorldDragEnabledCommand.h"

#include "mech/MechEngine.h"

namespace mech {

void ChangeWorldDragEnabledCommand::execute(const platform::mvc::Notification& note) {
  auto& engine = MechEngine::getInstance();
  if (!engine.initialised()) return;
  const auto& body = note.getBody();
  engine.setWorldDragEnabled(body.empty() ? !engine.getWorldDragEnabled() : body.value().toBool());
}

}  // namespace mech
