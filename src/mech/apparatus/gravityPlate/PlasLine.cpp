/*
 * Keeps one canvas child and redraws a single segment on it; the end is stored as well, and the
 * sprite ignores touches, so the line takes no taps.
 */
#include "mech/apparatus/gravityPlate/PlasLine.h"

#include "platform/display/Canvas.h"

namespace mech {

std::shared_ptr<PlasLine> PlasLine::create(std::shared_ptr<platform::display::DisplayObject>) {
  return std::shared_ptr<PlasLine>(new PlasLine());
}

PlasLine::PlasLine() {
  _shape = platform::display::Canvas::create();
  addChild(_shape);
  setTouchable(false);
}

void PlasLine::draw(platform::display::Point end) {
  _end = end;
  auto& g = _shape->graphics();
  g.clear();
  g.lineStyle(1, kColour);
  g.moveTo(0, 0);
  g.lineTo(end.x, end.y);
}

}  // namespace mech
