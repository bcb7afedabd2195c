#pragma once
// ToolsMenuMediator ("toolsMenuMediator", no view): owns the tool bar's
// pop-up menus, one per tool-bar button, made once by class name; shows one
// at a time in a callout at its button; and keeps the highlight of the tool
// bar: the button showing the active tool wears its item's down icon, the
// button it took over from goes back to its last item's up icon.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "interfaces/ICustomPopup.h"
#include "physics/model/vo/ToolItemVO.h"
#include "platform/mvc/Mediator.h"
#include "platform/ui/Callout.h"

namespace mech {

class ToolsMenuMediator : public platform::mvc::Mediator {
 public:
  static constexpr const char* NAME = "toolsMenuMediator";
  using ItemPtr = std::shared_ptr<physics::ToolItemVO>;
  using ObjectPtr = std::shared_ptr<platform::display::DisplayObject>;

  ToolsMenuMediator();

  // Builds the menu of the tool-bar button `viewName` once: an instance of
  // the menu class `classType`, given `list`. Later calls for that name do
  // nothing; an unknown class builds nothing (logged).
  void setData(const std::string& viewName, const std::vector<ItemPtr>& list, const std::string& classType);
  // Shows the menu of `viewName` in a callout pointing at `origin`; it
  // becomes the open callout, and an earlier open one closes.
  void popup(const std::string& viewName, const ObjectPtr& origin);
  // Makes `button` the one showing the active tool, with `item`'s down icon
  // (the button it replaces gets the last item's up icon). Null button:
  // nothing. An item with `downBg` leaves the highlight to a skinned bar
  // ("business_mech_change_Tool").
  void setCurrentSelectButton(const ObjectPtr& button, const ItemPtr& item);
  // Makes the tool bar show `tool` as the tool in force, however it was
  // chosen (a key, a menu, play/pause): the bar button whose menu section
  // holds the tool takes that item (highlight and icon) and the section
  // remembers it. A tool no section holds leaves no button highlighted.
  void followTool(const std::string& tool);

  // The menu made for a tool-bar button, or null.
  std::shared_ptr<interfaces::ICustomPopup> menuView(const std::string& viewName) const;
  // The callout shown last and still open, or null.
  const std::shared_ptr<platform::ui::Callout>& openCallout() const { return callout_; }
  ObjectPtr currentButton() const { return currentButton_.lock(); }
  const ItemPtr& lastItem() const { return lastItem_; }

 private:
  void onItemChosen(platform::display::Event& e);
  void setIcons(const ObjectPtr& button, const std::string& texture);

  std::map<std::string, std::shared_ptr<interfaces::ICustomPopup>> views_;
  std::shared_ptr<platform::ui::Callout> callout_;
  std::weak_ptr<platform::display::DisplayObject> currentButton_;
  ItemPtr lastItem_;
};

}  // namespace mech
