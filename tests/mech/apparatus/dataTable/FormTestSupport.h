#pragma once
// Helpers of the data table's tests: the table's atlas put into the
// context's resource manager, and a colour count over a headless picture.

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "mech/support/EquAtlas.h"
#include "platform/core/Context.h"
#include "platform/render/Pixels.h"

namespace formtest {

// Loads the "Form" atlas of the application folder; false when it is not there.
inline bool loadFormAtlas(const std::string& appDir) { return mechtest::loadEquAtlas(appDir, "Form"); }

// Pixels of the window (half the stage's units) in a stage box whose colour
// is within `tolerance` of `want` in every channel.
inline int countColour(const platform::render::Pixels& shot, double x0, double y0, double x1, double y1,
                       std::uint32_t want, int tolerance = 40) {
  int n = 0;
  for (int y = int(y0 / 2); y < int(y1 / 2); ++y)
    for (int x = int(x0 / 2); x < int(x1 / 2); ++x) {
      const std::uint32_t p = shot.at(x, y) >> 8;
      bool near = true;
      for (int c = 0; c < 3; ++c)
        if (std::abs(int(p >> (8 * c) & 0xFF) - int(want >> (8 * c) & 0xFF)) > tolerance) near = false;
      n += near;
    }
  return n;
}

}  // namespace formtest
