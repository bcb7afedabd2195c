/*
 * Plots displacement against time as a curve that scrolls left once it outgrows the plot, with a
 * row per recorded run to show or hide its curve. drawBegin() opens a run with a new canvas and
 * row, draw() adds samples to it, and stopDraw() goes back to the run's first stretch. Two buffers
 * serve this: window_ holds the points still needed for scrolling, head_ those from the start of
 * the run up to the first scroll. A curve counts as shown when its canvas is a child of
 * curveLayer_.
 */
#include "mech/view/PhaseWaveform.h"

#include <algorithm>
#include <cmath>

#include "mech/event/PhasePositionEvent.h"
#include "platform/display/TouchEvent.h"

namespace mech {

namespace display = platform::display;
using display::Point;

namespace {
constexpr double kGridPivotY = 151.5;
constexpr double kPhotoPivotX = 44, kPhotoPivotY = 200;
constexpr double kRowX = 44, kRowTop = 200, kRowGap = 50;
constexpr double kOldAlpha = 0.6;
constexpr double kLineWidth = 3;
}  // namespace

std::shared_ptr<PhaseWaveform> PhaseWaveform::create(const std::shared_ptr<display::Image>& photo,
                                                     const std::shared_ptr<display::Texture>& grid) {
  return std::shared_ptr<PhaseWaveform>(new PhaseWaveform(photo, grid));
}

PhaseWaveform::PhaseWaveform(const std::shared_ptr<display::Image>& photo,
                             const std::shared_ptr<display::Texture>& grid) {
  // The plot runs right from x = 0 and equally far above and below y = 0, so zero displacement
  // lies on its middle line. The grid and the curves are clipped to this same rectangle.
  const display::Rectangle plot{0, -kPlotHalfHeight, kPlotWidth, 2 * kPlotHalfHeight};
  gridLayer_ = display::Sprite::create();
  gridLayer_->setClipRect(plot);
  gridLayer_->setTouchable(false);
  addChild(gridLayer_);
  if (grid) {
    grid1_ = display::Image::create(grid);
    grid2_ = display::Image::create(grid);
    gridWidth_ = grid1_->width();
    for (auto& g : {grid1_, grid2_}) {
      g->setPivotY(kGridPivotY);
      gridLayer_->addChild(g);
    }
    setGridOffset(0);
  }
  photo_ = photo;
  if (photo_) {
    photo_->setPivotX(kPhotoPivotX);
    photo_->setPivotY(kPhotoPivotY);
    addChild(photo_);
  }
  curveLayer_ = display::Sprite::create();
  curveLayer_->setClipRect(plot);
  curveLayer_->setTouchable(false);
  addChild(curveLayer_);
  rowLayer_ = display::Sprite::create();
  addChild(rowLayer_);
  // The listener captures a plain pointer, so it does not keep this object alive; destory() takes
  // it off again.
  addEventListener(display::TouchEvent::TOUCH, [this](display::Event& e) { onTouch(e); });
}

bool PhaseWaveform::inPlot(const std::shared_ptr<display::Canvas>& curve) const {
  return curve && curve->parent() == curveLayer_.get();
}

void PhaseWaveform::setGridOffset(double shift) {
  if (!grid1_) return;
  grid1_->setX(-shift);
  grid2_->setX(gridWidth_ - shift);
}

void PhaseWaveform::drawBegin(const std::string& bl, const std::string& mass) {
  // The earlier run is dimmed for the case that its row brings it back, and the plot is emptied so
  // that the new run starts alone.
  if (current_) {
    current_->setAlpha(kOldAlpha);
    for (auto& c : curves_) c->removeFromParent();
  }
  window_.clear();
  head_.clear();
  headPhase_ = true;

  current_ = display::Canvas::create();
  current_->setTouchable(false);
  curves_.push_back(current_);
  curveLayer_->addChild(current_);
  auto row = PhaseCheck::create(bl, mass, 0xFFFFFF, 20);
  // The row holds the canvas itself; onRow() gets it back in the event data and puts it in or
  // takes it out of the plot.
  row->line = current_;
  row->setX(kRowX);
  row->addEventListener(PhasePositionEvent::SHOW_ONCE_IMG, [this](display::Event& e) { onRow(e); });
  rows_.push_front(row);
  rowLayer_->addChild(row);
  while (int(rows_.size()) > kMaxRows) {
    auto old = rows_.back();
    rows_.pop_back();
    // curves_ is trimmed together with rows_, otherwise the canvas of a dropped row would stay
    // referenced here.
    if (old->line) std::erase(curves_, old->line);
    old->destory();
  }
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    rows_[i]->setY(kRowTop + kRowGap * double(i));
    // Taking the older canvases out of the plot does not touch their rows, so the ticks are
    // brought into line here.
    if (!inPlot(rows_[i]->line)) rows_[i]->setIsSelected(false);
  }
  // Advanced before the run's first sample, so one colour holds for the whole run. Finished
  // canvases keep the colour they were drawn with.
  colorIndex_ = (colorIndex_ + 1) % 6;
  shift_ = 0;
  current_->setX(0);
  setGridOffset(0);
}

void PhaseWaveform::draw(double t, double pos) {
  if (!current_) return;
  // Time in ms becomes x and displacement becomes y, negated because y grows downwards on the
  // screen.
  const Point p{t / kMsPerUnit, -pos / kDisplacementPerUnit};
  if (!window_.empty()) {
    const Point& last = window_.back();
    // Samples less than one unit from the last kept point are dropped, which bounds the number of
    // points redrawn for each sample.
    if (std::hypot(p.x - last.x, p.y - last.y) < 1) return;
  }
  window_.push_back(p);
  // head_ also receives the sample that sets off the first scroll, since headPhase_ is cleared
  // later, in redraw().
  if (headPhase_) head_.push_back(p);
  redraw(window_, true);
}

void PhaseWaveform::redraw(const std::vector<Point>& points, bool scrolls) {
  auto& g = current_->graphics();
  g.clear();
  if (points.empty()) return;
  g.lineStyle(kLineWidth, kColours[colorIndex_], 1);
  const Point newest = points.back();
  g.moveTo(newest.x, newest.y);
  // Goes backwards from the newest point, starting at the one before it; a single point gives no
  // line. For a plot width of 5 and points at x = 0, 3, 6, 9, the walk from 9 stops at 3, as 9 - 3
  // > 5. The canvas then moves to x = -3 and the point at 0 is dropped.
  for (std::size_t k = points.size() - 1; k-- > 0;) {
    const Point& q = points[k];
    g.lineTo(q.x, q.y);
    if (scrolls && newest.x - q.x > kPlotWidth) {
      headPhase_ = false;
      const double oldShift = shift_;
      shift_ = q.x;
      current_->setX(-q.x);
      // When scrolling, `points` is window_ itself, so this erase shifts the elements under `q`.
      // Whatever is needed from `q` has to be read before it, and the loop must end after it.
      window_.erase(window_.begin(), window_.begin() + std::ptrdiff_t(k));
      if (grid1_) {
        const double d = shift_ - oldShift;
        // The tiles move by the change in shift, not to an absolute place, because they may have
        // swapped sides. With tiles 300 wide at 0 and 300, a shift of 301 gives -301 and -1, and
        // the first then moves to 299.
        for (auto& gi : {grid1_, grid2_}) gi->setX(gi->x() - d);
        // A tile gone wholly out on the left comes in again behind the other.
        if (grid1_->x() < -gridWidth_) grid1_->setX(grid2_->x() + gridWidth_);
        if (grid2_->x() < -gridWidth_) grid2_->setX(grid1_->x() + gridWidth_);
      }
      break;
    }
  }
}

void PhaseWaveform::stopDraw() {
  if (!current_) return;
  shift_ = 0;
  current_->setX(0);
  setGridOffset(0);
  // Drawn without scrolling, so window_, shift_ and the grid stay as they are; what lies beyond
  // the plot's right edge is clipped.
  redraw(head_, false);
}

void PhaseWaveform::onRow(display::Event& e) {
  auto data = e.data().object<PhaseCheck::ShowOnceImg>();
  if (!data || !data->ln) return;
  if (data->boo) {
    if (!inPlot(data->ln)) curveLayer_->addChild(data->ln);
  } else {
    data->ln->removeFromParent();
  }
}

void PhaseWaveform::onTouch(display::Event& e) {
  auto* te = dynamic_cast<display::TouchEvent*>(&e);
  if (!te) return;
  auto touch = te->getTouch(*this, display::TouchPhase::Moved);
  if (!touch) return;
  const double dx = touch->globalX() - touch->previousGlobalX();
  const double dy = touch->globalY() - touch->previousGlobalY();
  if (auto* p = parent()) {
    // Both ends of the move are converted to the parent's coordinates, so the plot follows the
    // finger under a scaled parent: at scale 2, a global move of 10 is a local move of 5.
    const Point a = p->globalToLocal({touch->previousGlobalX(), touch->previousGlobalY()});
    const Point b = p->globalToLocal({touch->globalX(), touch->globalY()});
    setX(x() + b.x - a.x);
    setY(y() + b.y - a.y);
  } else {
    setX(x() + dx);
    setY(y() + dy);
  }
}

void PhaseWaveform::destory() {
  removeEventListeners(display::TouchEvent::TOUCH);
  for (auto& r : rows_) r->destory();
  rows_.clear();
  curves_.clear();
  // With current_ empty, a late draw() or stopDraw() returns at once.
  current_.reset();
  removeFromParent(true);
}

}  // namespace mech
