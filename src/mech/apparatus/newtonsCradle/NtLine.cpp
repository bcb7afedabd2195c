/*
 * Draws a cradle string as one straight segment, clearing the previous one first so that repeated
 * calls do not pile up lines.
 */
#include "mech/apparatus/newtonsCradle/NtLine.h"

namespace mech {

std::shared_ptr<NtLine> NtLine::create(const std::shared_ptr<platform::display::Texture>& texture) {
  auto line = std::shared_ptr<NtLine>(new NtLine(texture));
  line->setTouchable(false);
  return line;
}

void NtLine::draw(const platform::display::Point& p, const platform::display::Point& q) {
  auto& g = graphics();
  g.clear();
  g.lineStyle(kWidth, kColour, 1);
  g.moveTo(p.x, p.y);
  g.lineTo(q.x, q.y);
}

}  // namespace mech
