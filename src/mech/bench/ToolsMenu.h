#pragma once
// ToolsMenu ("cn.com.mirelo.mech.view::ToolsMenu"): the row of icon buttons
// that pops up from a section button of the bottom tool bar (select, draw or
// tools), one button per tool item. Padding, gap, icon position and caption
// font come from the skin table's entry for this class, else from a plain
// ToolsMenuSkin. A pressed button makes the menu dispatch "triggered" on
// itself with the button's item.

#include <memory>
#include <vector>

#include "interfaces/ICustomPopup.h"
#include "physics/base/BaseSprite.h"
#include "physics/model/vo/ToolItemVO.h"
#include "platform/ui/ButtonGroup.h"
#include "skin/ToolsMenuSkin.h"

namespace mech {

class ToolsMenu : public physics::BaseSprite, public interfaces::ICustomPopup {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::ToolsMenu";
  static std::shared_ptr<ToolsMenu> create();
  // Enters the class in the class registry's menu role.
  static void registerClass();

  // Builds the button group from the items, in order, and adds it to the menu.
  void setData(const std::vector<std::shared_ptr<physics::ToolItemVO>>& list) override;
  std::uint64_t addEventListener(const std::string& type,
                                 std::function<void(platform::display::Event&)> handler) override {
    return physics::BaseSprite::addEventListener(type, std::move(handler));
  }
  // The button group (null before setData).
  std::shared_ptr<platform::display::DisplayObject> getPopupView() override { return btnGroup; }

  std::shared_ptr<platform::ui::ButtonGroup> btnGroup;
  const std::shared_ptr<skin::ToolsMenuSkin>& skin() const { return skin_; }

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "ToolsMenu"; }

 private:
  ToolsMenu();
  std::shared_ptr<skin::ToolsMenuSkin> skin_;
};

}  // namespace mech
