#pragma once
// StringUtil: prefix and substring tests on UTF-8 texts.

#include <string_view>

namespace mech {

class StringUtil {
 public:
  // s starts with prefix (every text starts with the empty one).
  static bool beginsWith(std::string_view s, std::string_view prefix) { return s.starts_with(prefix); }
  // part occurs anywhere in s.
  static bool contains(std::string_view s, std::string_view part) {
    return s.find(part) != std::string_view::npos;
  }
};

}  // namespace mech
