#pragma once
// ToolItemVO: one item of the bottom tool bar or of a tools menu. Pressing
// the item sends `executeCommandStr` with the item as body (a
// shared_ptr<ToolItemVO>) and `type` as the notification type.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Value.h"

namespace platform::display {
class DisplayObject;
}
namespace pugi {
class xml_node;
}

namespace physics {

struct ToolItemVO {
  // A new item; its name is a fresh 36-character identifier.
  ToolItemVO();

  // Which attribute of a configuration <item> fills which text field.
  using Fields = std::vector<std::pair<const char*, std::string ToolItemVO::*>>;
  // A new item from a configuration <item>: the listed attributes that are
  // present and not empty, and `jsonParam` parsed (a text that is no JSON is
  // logged under `reader` and left null).
  static std::shared_ptr<ToolItemVO> fromXml(const pugi::xml_node& item, const Fields& fields,
                                             const char* reader);

  // The notification sent when the item is pressed ("" for none).
  std::string executeCommandStr;
  // The caption, a language key (looked up by the menus); "" for none.
  std::string label;
  // Texture names in "textureAtlas1" of the pressed and the normal icon.
  std::string downIcon;
  std::string upIcon;
  // Parsed JSON: for menu buttons an object whose `classType` names the menu
  // view to open; for tools a text naming the tool. Null when not given.
  platform::core::Value jsonParam = platform::core::Value::null();
  // The notification type, or the section of the tools menu it shows.
  std::string type;
  // The button's name ("undo", "redo", "pause" ...), by which the bar finds it.
  std::string name;

  // Attached at run time: the button the item belongs to (the tool bar sets
  // it only while the item's notification is being sent; the tools menus
  // leave theirs), and the textures the mechanics view configuration adds.
  std::shared_ptr<platform::display::DisplayObject> view;
  std::string hoverIcon, hoverBg, downBg, upBg;
};

}  // namespace physics
