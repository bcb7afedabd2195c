/*
 * Keeps two grid tiles moving behind a trace and draws the trace back from its newest sample.
 * redraw() tells where the visible window begins, and a caller can turn that sample's x into the
 * shift for scrollTo(). The last shift is remembered, so each scroll moves the tiles by the
 * difference.
 */
#include "mech/oscillator/PlotWindow.h"

namespace mech {

namespace display = platform::display;

namespace {
const display::Rectangle kClip{0, -PlotWindow::kPlotHalfHeight, PlotWindow::kPlotWidth,
                               2 * PlotWindow::kPlotHalfHeight};
}  // namespace

PlotWindow::PlotWindow(const std::shared_ptr<display::Texture>& grid) {
  gridLayer_ = display::Sprite::create();
  gridLayer_->setClipRect(kClip);
  gridLayer_->setTouchable(false);
  // Without a grid both tiles stay null, which scrollTo() and reset() check through the first.
  if (!grid) return;
  tile1_ = display::Image::create(grid);
  tile2_ = display::Image::create(grid);
  tileWidth_ = tile1_->width();
  for (auto& t : {tile1_, tile2_}) {
    t->setPivotY(kGridPivotY);
    gridLayer_->addChild(t);
  }
  reset();
}

std::shared_ptr<display::Sprite> PlotWindow::traceLayer() {
  auto layer = display::Sprite::create();
  layer->setClipRect(kClip);
  layer->setTouchable(false);
  return layer;
}

void PlotWindow::placePhoto(const std::shared_ptr<display::Image>& photo) {
  if (!photo) return;
  photo->setPivotX(kPhotoPivotX);
  photo->setPivotY(kPhotoPivotY);
}

std::optional<std::size_t> PlotWindow::redraw(display::Canvas& line, const std::vector<display::Point>& samples,
                                              std::uint32_t colour) {
  auto& g = line.graphics();
  g.clear();
  if (samples.empty()) return std::nullopt;
  g.lineStyle(kLineWidth, colour, 1);
  const display::Point newest = samples.back();
  g.moveTo(newest.x, newest.y);
  for (std::size_t k = samples.size() - 1; k-- > 0;) {
    const display::Point& q = samples[k];
    g.lineTo(q.x, q.y);
    // Tested after the line is drawn, so the trace runs past the left edge and the clip cuts it.
    // With x values 0, 100 and 500, 100 is 400 away and 0 is 500 away, so the answer is index 0.
    if (newest.x - q.x > kPlotWidth) return k;
  }
  return std::nullopt;
}

void PlotWindow::scrollTo(double shift) {
  if (tile1_) {
    // Shifts fall as the trace grows: from 0 to -5 gives d = 5, five units left.
    const double d = oldX_ - shift;
    for (auto& t : {tile1_, tile2_}) t->setX(t->x() - d);
    if (tile1_->x() < -tileWidth_) tile1_->setX(tile2_->x() + tileWidth_);
    if (tile2_->x() < -tileWidth_) tile2_->setX(tile1_->x() + tileWidth_);
  }
  oldX_ = shift;
}

void PlotWindow::reset() {
  if (tile1_) {
    tile1_->setX(0);
    tile2_->setX(tileWidth_);
  }
  oldX_ = 0;
}

}  // namespace mech
