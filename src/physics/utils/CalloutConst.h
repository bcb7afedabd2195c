#pragma once
// CalloutConst: the size of a callout's button, in units.

namespace physics {

struct CalloutConst {
  static constexpr double BUTTON_WIDTH = 100;
  static constexpr double BUTTON_HEIGHT = 100;
};

}  // namespace physics
