#pragma once
// BuiltInAtlas: registers an apparatus's own atlas, packed into the program,
// with the resource manager on first use; later calls change nothing.

#include <string>

namespace mech {

class BuiltInAtlas {
 public:
  // True when the atlas is registered (now or before); `probe` names one
  // of its textures, by which an earlier registration is seen.
  static bool ensure(const std::string& atlas, const std::string& probe);
};

}  // namespace mech
