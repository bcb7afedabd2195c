/*
 * Changes the engine's play state before it sends the tool notification, because
 * SwitchDragToolCommand reads that state to choose between drag and move.
 */
#include "mech/command/PlayOrPauseCommand.h"

#include "mech/MechEngine.h"
#include "mech/model/MechStr.h"

namespace mech {

void PlayOrPauseCommand::execute(const platform::mvc::Notification& note) {
  auto& engine = MechEngine::getInstance();
  const auto& body = note.getBody();
  if (body.empty())
    engine.setPlay(!engine.play());
  else
    engine.setPlay(body.value().isBool() && body.value().toBool());
  sendNotification(MechStr::SWITCH_DRAG_TOOL_COMMAND);
}

}  // namespace mech
