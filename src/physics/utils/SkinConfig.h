#pragma once
// SkinConfig: the skin objects of the components, by the component's
// qualified class name, read once from conf/skin-config.xml of the
// application folder:
//   <root><skin ui="<skin class>" target="<component class>">
//     <para attribute="<field>" value="<text>"/> ...</skin> ...</root>
// Each entry makes its own object of its `ui` class through the class
// registry's skin role; a later entry for the same target replaces the
// earlier one. An entry whose `ui` names no skin class, or a `para` naming
// no field, is skipped with a log line; a missing or broken file leaves the
// table empty (every component then takes its defaults).

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "skin/BaseMechanicsUiSkin.h"
#include "skin/IComponentSkin.h"

namespace physics {

class SkinConfig {
 public:
  // The table of the current context; the first call reads the file.
  static SkinConfig& getInstance();
  // Enters the eleven skin-parameter classes in the class registry (again
  // is harmless).
  static void registerSkinClasses();

  // The object stored under `qualifiedClassName`, or null.
  std::shared_ptr<skin::IComponentSkin> getSkinByName(const std::string& qualifiedClassName) const;

  // Adds the entries of a skin file's text to the table (entering the skin
  // classes in the class registry first).
  void load(std::string_view xmlText);
  std::size_t size() const { return table_.size(); }

 private:
  std::map<std::string, std::shared_ptr<skin::BaseMechanicsUiSkin>> table_;
};

}  // namespace physics
