/*
 * Draws the quad's local box in one painter call, with each corner's colour and alpha.
 */
#include "platform/display/Quad.h"

#include "platform/display/Painter.h"

namespace platform::display {

void Quad::render(Painter& painter) {
  painter.drawRect(localBounds(), {0, 0, 1, 1}, colors_.data(), alphas_.data(), nullptr);
}

}  // namespace platform::display
