/*
 * Plots displacement against time as a scrolling trace. draw() turns a reading into a panel point,
 * stores it and has PlotWindow redraw the whole list; when that returns a first index, the line
 * and the grid move by one shared shift and the older samples go. reset() therefore clears the
 * grid offset, the line offset and the list together.
 */
#include "mech/apparatus/springVibrator/SpringWavePlatform.h"

#include "mech/apparatus/springVibrator/SpringVibratorReading.h"
#include "platform/display/TouchEvent.h"

namespace mech {

namespace display = platform::display;

std::shared_ptr<SpringWavePlatform> SpringWavePlatform::create(const std::shared_ptr<display::Image>& photo,
                                                               const std::shared_ptr<display::Texture>& grid) {
  return std::shared_ptr<SpringWavePlatform>(new SpringWavePlatform(photo, grid));
}

SpringWavePlatform::SpringWavePlatform(const std::shared_ptr<display::Image>& photo,
                                       const std::shared_ptr<display::Texture>& grid)
    : window_(grid), photo_(photo) {
  addChild(window_.gridLayer());
  PlotWindow::placePhoto(photo_);
  if (photo_) addChild(photo_);
  traceLayer_ = PlotWindow::traceLayer();
  addChild(traceLayer_);
  line_ = display::Canvas::create();
  line_->setTouchable(false);
  traceLayer_->addChild(line_);
  touchId_ = addEventListener(display::TouchEvent::TOUCH, [this](display::Event& e) { onTouch(e); });
}

void SpringWavePlatform::draw(int t, double displacement) {
  const auto p = SpringVibratorReading::sample(t, displacement);
  if (!samples_.empty() && samples_.back().x == p.x)
    samples_.back() = p;
  else
    samples_.push_back(p);
  const auto first = PlotWindow::redraw(*line_, samples_, kColour);
  if (!first) return;
  // Samples keep their unscrolled x and only the line moves: if the first kept sample has x 90,
  // the line goes to -90 and that sample lands at 0. The shift is read before the erase, while the
  // index still fits the list.
  const double shift = -samples_[*first].x;
  line_->setX(shift);
  samples_.erase(samples_.begin(), samples_.begin() + std::ptrdiff_t(*first));
  window_.scrollTo(shift);
}

void SpringWavePlatform::reset() {
  window_.reset();
  line_->setX(0);
  line_->graphics().clear();
  samples_.clear();
}

void SpringWavePlatform::onTouch(display::Event& e) {
  auto* te = dynamic_cast<display::TouchEvent*>(&e);
  if (!te) return;
  auto touch = te->getTouch(*this, display::TouchPhase::Moved);
  if (!touch || !parent()) return;
  // Both points go through the parent's space because x() and y() are measured there, so a scaled
  // or turned parent still lets the panel follow the finger.
  const auto a = parent()->globalToLocal({touch->previousGlobalX(), touch->previousGlobalY()});
  const auto b = parent()->globalToLocal({touch->globalX(), touch->globalY()});
  setX(x() + b.x - a.x);
  setY(y() + b.y - a.y);
}

void SpringWavePlatform::destory() {
  if (touchId_) removeEventListener(display::TouchEvent::TOUCH, touchId_);
  touchId_ = 0;
}

}  // namespace mech
