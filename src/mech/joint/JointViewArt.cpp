#include "mech/joint/JointViewArt.h"

#include <cmath>

namespace mech {

int JointViewArt::addCentred(platform::display::DisplayObjectContainer&, const char*, double size) {
  const double w = size > 0 ? size : SIDE;
  return int(std::trunc(w / 2));
}

}  // namespace mech
