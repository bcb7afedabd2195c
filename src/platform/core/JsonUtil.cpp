#include "platform/core/JsonUtil.h"

namespace platform::core::jsonutil {

std::optional<nlohmann::json> parse(std::string_view text, std::string* error) {
  try {
    return nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

std::optional<Value> parseValue(std::string_view text, std::string* error) {
  auto j = parse(text, error);
  if (!j) return std::nullopt;
  return Value::fromJson(*j);
}

std::string dump(const nlohmann::json& j, int indent) {
  return j.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string stringify(const Value& v, int indent) { return dump(v.toJson(), indent); }

}  // namespace platform::core::jsonutil
