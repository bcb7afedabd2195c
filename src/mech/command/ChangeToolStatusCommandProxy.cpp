/*
 * Turns a chosen tool item into a tool change, then updates the button and the remembered choice.
 * Bar and config are looked up separately, so the lack of one does not stop the other.
 */
#include "mech/command/ChangeToolStatusCommandProxy.h"

#include "mech/mediator/ToolsMenuMediator.h"
#include "mech/model/MechStr.h"
#include "mech/popup/ViewConfigProxy.h"
#include "physics/logging/Printer.h"
#include "platform/mvc/Facade.h"

namespace mech {

void ChangeToolStatusCommandProxy::execute(const platform::mvc::Notification& note) {
  auto item = note.getBody().object<physics::ToolItemVO>();
  if (!item) {
    physics::Printer::print("ChangeToolStatusCommandProxy", "a tool item is needed");
    return;
  }
  sendNotification(MechStr::CHANGE_TOOL_STATUS_COMMAND, item->jsonParam);
  if (auto menus = facade().retrieveMediator<ToolsMenuMediator>(ToolsMenuMediator::NAME))
    menus->setCurrentSelectButton(item->view, item);
  // No section is given here, so the item is filed under the one named last.
  if (auto config = facade().retrieveProxy<ViewConfigProxy>(ViewConfigProxy::NAME))
    config->setCurrentSelectVO(std::nullopt, item);
}

}  // namespace mech
