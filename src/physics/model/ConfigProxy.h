#pragma once
// ConfigProxy ("configProxy"): the frame configuration conf/conf-elec.xml of
// the application folder, read once when the proxy is made: the toolbox's
// tabs and the command run on a tab change, the eye menu's switches and the
// bottom tool bar's buttons. Every getter builds new records.

#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "physics/model/vo/EyeDataVO.h"
#include "physics/model/vo/ToolItemVO.h"
#include "platform/core/Value.h"
#include "platform/mvc/Proxy.h"

namespace physics {

class ConfigProxy : public platform::mvc::Proxy {
 public:
  static constexpr const char* NAME = "configProxy";

  // Reads conf/conf-elec.xml (a missing or broken file is logged and reads
  // as an empty configuration).
  ConfigProxy();
  // A configuration of the given text (tests).
  explicit ConfigProxy(const std::string& xmlText);

  // One record {label: text} per `equipment_tool/labels/label`, in order,
  // each passed through Locale::getProperty. Empty: no tab bar.
  std::vector<platform::core::Value> getEquipmentToolTabBarCollection() const;
  // The qualified class name of the tab-change command (`execute`), or "".
  std::string getEquipmentToolTabBarExecCommand() const;
  // The eye menu's items; none unless there is exactly one
  // `setting/eye_button` and its `visible` is not "false".
  std::optional<std::vector<EyeDataVO>> getEyeData() const;
  // One new item per `item` of the first `tool-conf`; none without it.
  std::optional<std::vector<std::shared_ptr<ToolItemVO>>> getToolsData() const;

 private:
  void parse(const std::string& xmlText);
  std::unique_ptr<pugi::xml_document> doc_;
};

}  // namespace physics
