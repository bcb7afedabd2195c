#pragma once
// ViewConfigProxy ("viewConfigProxy"): the built-in configuration of the
// sandbox's tool menus and of the material presets of the property popups,
// parsed once when the proxy is made. It hands out the items of a menu
// section as new tool items, the presets as new material records, and
// remembers the item chosen last in each menu section.

#include <map>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "mech/base/SetMaterialVo.h"
#include "physics/model/vo/ToolItemVO.h"
#include "platform/mvc/Proxy.h"

namespace mech {

class ViewConfigProxy : public platform::mvc::Proxy {
 public:
  static constexpr const char* NAME = "viewConfigProxy";
  // The section names, in the order the document holds them.
  static constexpr const char* DRAW_CONF = "draw-conf";
  static constexpr const char* TOOL_CONF = "tool-conf";
  static constexpr const char* SELECT_CONF = "select-conf";
  static constexpr const char* EXPERIMENT_CONF = "experiment-conf";
  static constexpr const char* MATERIAL_CONF = "material-conf";

  using ItemPtr = std::shared_ptr<physics::ToolItemVO>;

  // Parses the built-in document.
  ViewConfigProxy();
  // Parses another document of the same form (tests); unreadable text is
  // logged and reads as a document without sections.
  explicit ViewConfigProxy(const std::string& xmlText);

  // The built-in document's text.
  static const std::string& builtInDocument();

  // One new item per `item` of the first section of that name, in order;
  // none when the document has no such section. Every call makes new records
  // (each with a new name). A `jsonParam` that is no JSON is logged and
  // leaves the item's jsonParam null.
  std::optional<std::vector<ItemPtr>> getXMLListData(const std::string& section) const;
  // One new preset per `item` of `material-conf`, in order (empty without
  // the section). Numbers that are absent or no number read as NaN, absent
  // texts as "".
  std::vector<SetMaterialVo> getSetMeaterialListData() const;
  // The item remembered for the section, or null.
  ItemPtr getCurrentSelectVO(const std::string& section) const;
  // Remembers the item for the section and makes it the section named last;
  // without a section, for the section named last (nothing when no section
  // was named yet).
  void setCurrentSelectVO(const std::optional<std::string>& section, ItemPtr item);
  // The section named last by setCurrentSelectVO, if any.
  const std::optional<std::string>& lastSection() const { return lastSection_; }

 private:
  void parse(const std::string& xmlText);

  std::unique_ptr<pugi::xml_document> doc_;
  std::map<std::string, ItemPtr> current_;
  std::optional<std::string> lastSection_;
};

}  // namespace mech
