/*
 * Wraps the nlohmann library so that malformed text comes back as an empty optional with a reason.
 * Parsing scans the nesting depth before the library builds anything, and parseValue() then
 * converts the finished tree to a Value.
 */
#include "platform/core/JsonUtil.h"

#include <algorithm>

namespace platform::core::jsonutil {
namespace {

// The deepest nesting of arrays and objects in the text, strings skipped.
std::size_t nesting(std::string_view text) {
  // Brackets inside strings do not count, and an escaped quote does not end a string: [{"a":"]["}]
  // has depth 2.
  std::size_t depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if ((c == ']' || c == '}') && depth > 0) {
      // The depth is unsigned, so a stray closing bracket must not take it below zero. Such text
      // is left for the parser to reject.
      --depth;
    }
  }
  return deepest;
}

}  // namespace

std::optional<nlohmann::json> parse(std::string_view text, std::string* error) {
  // Records are converted and freed recursively: bound the nesting first.
  if (nesting(text) > kMaxDepth) {
    if (error) *error = "nested deeper than " + std::to_string(kMaxDepth);
    return std::nullopt;
  }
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
  // The replace handler keeps invalid UTF-8 from throwing; false leaves non-ASCII characters
  // unescaped.
  return j.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string stringify(const Value& v, int indent) { return dump(v.toJson(), indent); }

}  // namespace platform::core::jsonutil
