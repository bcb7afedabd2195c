/*
 * Opens a section's menu, highlights its button and then starts the section's current tool by
 * sending that tool's own command. If no menu list comes back, the highlight and the tool stay as
 * they were.
 */
#include "mech/command/ChangeMenuIconPopupToolsCommand.h"

#include "mech/command/PopupToolsCommand.h"
#include "mech/mediator/ToolsMenuMediator.h"
#include "mech/popup/ViewConfigProxy.h"
#include "platform/mvc/Facade.h"

namespace mech {

void ChangeMenuIconPopupToolsCommand::execute(const platform::mvc::Notification& note) {
  auto item = note.getBody().object<physics::ToolItemVO>();
  auto menus = facade().retrieveMediator<ToolsMenuMediator>(ToolsMenuMediator::NAME);
  auto config = facade().retrieveProxy<ViewConfigProxy>(ViewConfigProxy::NAME);
  if (!item || !menus || !config) return;
  auto list = PopupToolsCommand::popupMenu(*item, *menus, *config);
  if (!list) return;
  menus->setCurrentSelectButton(item->view, item);
  auto current = config->getCurrentSelectVO(item->type);
  if (!current) {
    if (list->empty()) return;
    current = list->front();
  }
  config->setCurrentSelectVO(item->type, current);
  // Set before sending, because ChangeToolStatusCommandProxy reads the button to update from the
  // item's view.
  current->view = item->view;
  sendNotification(current->executeCommandStr, current);
}

}  // namespace mech
