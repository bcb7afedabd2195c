#pragma once
// PopupToolsCommand ("popUpTools"): body a tool-bar menu button's item (its
// `type` the configuration section, its `jsonParam.classType` the menu
// class, its `view` the pressed button). Fills that button's menu with the
// section's items, once, and shows it in a callout at the button. The tool
// and the highlighted button stay as they are.

#include <memory>
#include <optional>
#include <vector>

#include "physics/model/vo/ToolItemVO.h"
#include "platform/mvc/Command.h"

namespace mech {

class ToolsMenuMediator;
class ViewConfigProxy;

class PopupToolsCommand : public platform::mvc::SimpleCommand {
 public:
  void execute(const platform::mvc::Notification& note) override;
  // The steps shared with the section buttons' command: the section's list,
  // or none (nothing shown) when the configuration lacks the section.
  static std::optional<std::vector<std::shared_ptr<physics::ToolItemVO>>> popupMenu(
      const physics::ToolItemVO& item, ToolsMenuMediator& menus, ViewConfigProxy& config);
};

}  // namespace mech
