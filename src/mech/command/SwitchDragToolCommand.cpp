/*
 * Chooses between the drag and move tools from the engine's play state and passes the choice on as
 * a change-tool notification. The notification's type decides whether the switch happens at all.
 */
#include "mech/command/SwitchDragToolCommand.h"

#include "mech/MechEngine.h"
#include "mech/manager/MechTouchManager.h"
#include "mech/mediator/ToolsMenuMediator.h"
#include "mech/model/MechStr.h"
#include "mech/model/ToolStatusStr.h"
#include "platform/mvc/Facade.h"

namespace mech {

void SwitchDragToolCommand::execute(const platform::mvc::Notification& note) {
  const std::string& type = note.getType();
  if (type == ToolStatusStr::DRAG_OR_MOVE) {
    auto item = note.getBody().object<physics::ToolItemVO>();
    if (auto menus = facade().retrieveMediator<ToolsMenuMediator>(ToolsMenuMediator::NAME); menus && item)
      menus->setCurrentSelectButton(item->view, item);
  } else if (type.empty()) {
    // A play or pause must not take another tool out of the user's hand, so the switch goes on
    // only from drag or move.
    const std::string current = MechTouchManager::getInstance().getCurrentToolStatus();
    if (current != ToolStatusStr::DRAG && current != ToolStatusStr::MOVE) return;
  } else {
    return;
  }
  // A "dragOrMove" request gets here even without an item or menus; only the highlight is then
  // skipped.
  const bool playing = MechEngine::getInstance().play();
  sendNotification(MechStr::CHANGE_TOOL_STATUS_COMMAND,
                   platform::core::Value(playing ? ToolStatusStr::DRAG : ToolStatusStr::MOVE));
}

}  // namespace mech
