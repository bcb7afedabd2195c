#pragma once
// JSON text in and out without exceptions: server replies, the automation
// protocol, layout strings in configuration. Bad input gives none and a
// reason; text that is not valid UTF-8 is written with replacement characters.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Value.h"

namespace platform::core::jsonutil {

// Arrays and objects nested deeper than this are refused.
inline constexpr std::size_t kMaxDepth = 256;

std::optional<nlohmann::json> parse(std::string_view text, std::string* error = nullptr);
// Parses straight into a record (integers that fit 32 bits become ints).
std::optional<Value> parseValue(std::string_view text, std::string* error = nullptr);

// Compact text (indent < 0) or indented by that many blanks.
std::string dump(const nlohmann::json& j, int indent = -1);
std::string stringify(const Value& v, int indent = -1);

}  // namespace platform::core::jsonutil
