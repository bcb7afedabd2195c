#pragma once
// BuiltInCatalogue: the equipment catalogue the program carries, used when
// the application folder has no toolBox.xml or when that file cannot be
// read. Every mechanics apparatus of the lab is listed by its qualified
// class name.

#include <string_view>

namespace physics {

struct BuiltInCatalogue {
  // The catalogue's XML text (UTF-8): root > menu > free | paid | assist items.
  static std::string_view text();
};

}  // namespace physics
