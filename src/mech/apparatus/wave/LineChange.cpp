/*
 * Animates a rope by listening to frame events: while a listener is registered, frames advance the
 * pass and redraw the line from it. The listener's id doubles as the running flag, zero meaning
 * stopped.
 */
#include "mech/apparatus/wave/LineChange.h"

#include "mech/MechEngine.h"

namespace mech {

namespace display = platform::display;

std::shared_ptr<LineChange> LineChange::create(std::uint32_t color) {
  auto line = std::shared_ptr<LineChange>(new LineChange(color));
  line->setTouchable(false);
  return line;
}

void LineChange::initLine(int mode) {
  pass_.initLine(mode);
  auto& g = graphics();
  g.clear();
  g.lineStyle(thickness, color_, 1);
  g.moveTo(0, 0);
  g.lineTo(RopePass::kPoints, 0);
}

void LineChange::start() {
  // A second listener would move the rope two steps a frame and lose the first one's id.
  if (listener_) return;
  std::weak_ptr<LineChange> weak = std::static_pointer_cast<LineChange>(shared_from_this());
  listener_ = addEventListener(display::Event::ENTER_FRAME, [weak](display::Event&) {
    if (auto self = weak.lock()) self->frame();
  });
}

void LineChange::stop() {
  if (!listener_) return;
  removeEventListener(display::Event::ENTER_FRAME, listener_);
  listener_ = 0;
}

void LineChange::frame() {
  // A paused simulation skips the step but keeps the listener, so the rope resumes by itself.
  if (!MechEngine::getInstance().play()) return;
  pass_.step();
  draw();
}

void LineChange::draw() {
  auto& g = graphics();
  g.clear();
  g.lineStyle(thickness, color_, 1);
  g.moveTo(0, pass_.at(0));
  for (int i = 1; i < RopePass::kPoints; ++i) g.lineTo(i, pass_.at(i));
}

}  // namespace mech
