/*
 * Finds the menu section named by the item's type, fills the menu kept under the item's name and
 * shows it at the item's view. execute() only gathers the item, mediator and proxy, and gives up
 * if one is missing; popupMenu() does the work and returns the list for callers that need it.
 */
#include "mech/command/PopupToolsCommand.h"

#include "mech/mediator/ToolsMenuMediator.h"
#include "mech/popup/ViewConfigProxy.h"
#include "physics/logging/Printer.h"
#include "platform/mvc/Facade.h"

namespace mech {

std::optional<std::vector<std::shared_ptr<physics::ToolItemVO>>> PopupToolsCommand::popupMenu(
    const physics::ToolItemVO& item, ToolsMenuMediator& menus, ViewConfigProxy& config) {
  auto list = config.getXMLListData(item.type);
  if (!list) {
    physics::Printer::print("PopupToolsCommand", "no menu section", item.type);
    return std::nullopt;
  }
  // An absent or non-string classType leaves this empty, and the menu is still filled and shown.
  std::string classType;
  if (item.jsonParam.isObject() && item.jsonParam.has("classType") && item.jsonParam["classType"].isString())
    classType = item.jsonParam["classType"].asString();
  // The data goes in before popup(), which finds the menu by the same name.
  menus.setData(item.name, *list, classType);
  menus.popup(item.name, item.view);
  return list;
}

void PopupToolsCommand::execute(const platform::mvc::Notification& note) {
  auto item = note.getBody().object<physics::ToolItemVO>();
  auto menus = facade().retrieveMediator<ToolsMenuMediator>(ToolsMenuMediator::NAME);
  auto config = facade().retrieveProxy<ViewConfigProxy>(ViewConfigProxy::NAME);
  if (!item || !menus || !config) return;
  popupMenu(*item, *menus, *config);
}

}  // namespace mech
