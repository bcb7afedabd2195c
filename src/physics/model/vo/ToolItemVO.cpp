/*
 * Builds tool items from configuration elements: the constructor gives a fresh name, then
 * fromXml() copies the listed attributes over the defaults and parses the JSON parameter.
 */
#include "physics/model/vo/ToolItemVO.h"

#include <pugixml.hpp>

#include "utils/UIDUtil.h"
#include "physics/logging/Printer.h"
#include "platform/core/JsonUtil.h"

namespace physics {

ToolItemVO::ToolItemVO() : name(utils::UIDUtil::createUID()) {}

std::shared_ptr<ToolItemVO> ToolItemVO::fromXml(const pugi::xml_node& item, const Fields& fields,
                                                const char* reader) {
  auto vo = std::make_shared<ToolItemVO>();
  // An attribute that is present but empty counts as absent.
  for (const auto& [attribute, field] : fields) {
    std::string v = item.attribute(attribute).value();
    // A field without a value keeps its default, so an item without a name attribute keeps its
    // generated identifier.
    if (!v.empty()) (*vo).*field = v;
  }
  std::string json = item.attribute("jsonParam").value();
  if (!json.empty()) {
    std::string error;
    if (auto parsed = platform::core::jsonutil::parseValue(json, &error))
      vo->jsonParam = *parsed;
    else
      Printer::print(reader, "jsonParam is no JSON: " + json, error);
  }
  return vo;
}

}  // namespace physics
