#pragma once
// SkinField: one public field of a skin-parameter class, by name, so that
// the skin file can fill it from text. A field is text, text that may be
// none, a Number (double) or an int (32-bit signed).

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace skin {

struct SkinField {
  const char* name;
  std::variant<std::string*, std::optional<std::string>*, double*, std::int32_t*> target;
};

}  // namespace skin
