#pragma once
// Version: the program's version text, fixed when the program is built.

#include <string>

namespace physics {

struct Version {
  static const std::string& getVersion();
};

}  // namespace physics
