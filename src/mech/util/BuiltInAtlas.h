#pragma once
// BuiltInAtlas: registers an apparatus's own atlas, packed into the program,
// with the resource manager on first use; later calls change nothing. It
// also gives a picture body its picture from such an atlas.

#include <memory>
#include <string>

namespace mech {

class MechanicsBase;

class BuiltInAtlas {
 public:
  // True when the atlas is registered (now or before); `probe` names one
  // of its textures, by which an earlier registration is seen.
  static bool ensure(const std::string& atlas, const std::string& probe);
  // Cuts `picture` out of the built-in atlas and makes it the item's picture
  // skin (not selectable by a tap), so that init() traces the body from it;
  // when the body is complete every shape gets `density` (g/cm³). False
  // when the atlas or the picture is missing.
  static bool traceBody(const std::shared_ptr<MechanicsBase>& item, const std::string& atlas,
                        const std::string& picture, double density);
};

}  // namespace mech
