#pragma once
// JointViewArt: the pictures of the joint views (atlas "joint"), centred on
// the view; their width sets the view's radius.

#include "platform/display/DisplayObjectContainer.h"

namespace mech {

class JointViewArt {
 public:
  static constexpr const char* ATLAS = "joint";
  static constexpr const char* FIXED = "Fixed.png";
  static constexpr const char* BEARING = "Bearing";
  // The pictures' side (px), also the size taken when the atlas is missing.
  static constexpr int SIDE = 40;
  // Puts the picture `name` centred on the view, `size` px square when
  // given; returns half its width in whole px (the view's radius).
  static int addCentred(platform::display::DisplayObjectContainer& view, const char* name, double size = 0);
};

}  // namespace mech
