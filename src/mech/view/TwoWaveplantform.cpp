/*
 * Plots two displacement curves on one moving grid, with a fixed row under the plot to show or
 * hide each. Unlike a list of runs, the two canvases and rows are made once in the constructor and
 * reused: reset() empties them and draw() adds a sample to the curve of the given index. Each
 * curve has its own history and shift, while the grid follows just one of them, firstCurve_.
 */
#include "mech/view/TwoWaveplantform.h"

#include <cmath>

#include "mech/event/PhasePositionEvent.h"
#include "physics/model/Locale.h"
#include "platform/display/TouchEvent.h"

namespace mech {

namespace display = platform::display;
using display::Point;

namespace {
constexpr double kGridPivotY = 151.5;
constexpr double kPhotoPivotX = 44, kPhotoPivotY = 200;
constexpr double kRowX = 44, kRowY = 200, kRowDx = 250, kRowDy = 50;
constexpr double kLineWidth = 3;
constexpr const char* kRowKeys[2] = {"twopendulum_curve_a", "twopendulum_curve_b"};
}  // namespace

std::shared_ptr<TwoWaveplantform> TwoWaveplantform::create(const std::shared_ptr<display::Image>& photo,
                                                           const std::shared_ptr<display::Texture>& grid) {
  return std::shared_ptr<TwoWaveplantform>(new TwoWaveplantform(photo, grid));
}

TwoWaveplantform::TwoWaveplantform(const std::shared_ptr<display::Image>& photo,
                                   const std::shared_ptr<display::Texture>& grid) {
  // Centred on y = 0, so positive and negative displacements have equal room; used as the clip for
  // both the grid and the curves.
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
  auto& locale = physics::Locale::getInstance();
  for (int i = 0; i < 2; ++i) {
    curves_[i] = display::Canvas::create();
    curves_[i]->setTouchable(false);
    curves_[i]->graphics().lineStyle(kLineWidth, kColours[i], 1);
    curveLayer_->addChild(curves_[i]);
    rows_[i] = PhaseCheck::create({}, {}, kColours[i], 20);
    rows_[i]->setCheckLabel(locale.getProperty(kRowKeys[i]));
    // The row carries its canvas, which comes back in the SHOW_ONCE_IMG data, so onRow() needs no
    // index.
    rows_[i]->line = curves_[i];
    // Both rows land on one line: index 0 at (44, 200) and index 1 at (294, 200). The formula
    // would start a second line from index 2.
    rows_[i]->setX(kRowX + kRowDx * (i % 2));
    rows_[i]->setY(kRowY + kRowDy * (i / 2));
    rows_[i]->addEventListener(PhasePositionEvent::SHOW_ONCE_IMG, [this](display::Event& e) { onRow(e); });
    rowLayer_->addChild(rows_[i]);
  }
  addEventListener(display::TouchEvent::TOUCH, [this](display::Event& e) { onTouch(e); });
}

bool TwoWaveplantform::inPlot(int index) const {
  // The mask keeps the index within the two entries, so 2 reads curve 0 and 3 reads curve 1.
  const auto& c = curves_[index & 1];
  return c && c->parent() == curveLayer_.get();
}

void TwoWaveplantform::setGridOffset(double shift) {
  // Stored before the tile check, so the shift is kept even when there is no grid picture.
  gridShift_ = shift;
  if (!grid1_) return;
  grid1_->setX(-shift);
  grid2_->setX(gridWidth_ - shift);
}

void TwoWaveplantform::reset() {
  for (int i = 0; i < 2; ++i) {
    history_[i].clear();
    shift_[i] = 0;
    auto& g = curves_[i]->graphics();
    g.clear();
    // The line style is set again after each clear(), here as in draw(), so that a cleared canvas
    // is ready for its next line.
    g.lineStyle(kLineWidth, kColours[i], 1);
    curves_[i]->setX(0);
  }
  // firstCurve_ is left as it is, so the curve that led the grid before a reset goes on leading
  // it.
  setGridOffset(0);
}

void TwoWaveplantform::draw(int index, double t, double pos) {
  if (index < 0 || index > 1) return;
  const Point p{t / kMsPerUnit, -pos / kDisplacementPerUnit};
  // A NaN would get past the distance test below, since comparisons with NaN are false, and would
  // then stay in the history.
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
  auto& points = history_[index];
  // A sample less than one unit from the last kept point adds nothing visible and is skipped
  // before the redraw.
  if (!points.empty() && std::hypot(p.x - points.back().x, p.y - points.back().y) < 1) return;
  points.push_back(p);
  // Drops the oldest points beyond the limit, which bounds both the memory and the length of the
  // redraw.
  if (points.size() > kMaxPoints) points.erase(points.begin(), points.end() - kMaxPoints);
  // The first curve to receive a kept sample becomes the one that moves the grid.
  if (firstCurve_ < 0) firstCurve_ = index;

  auto& curve = *curves_[index];
  auto& g = curve.graphics();
  g.clear();
  g.lineStyle(kLineWidth, kColours[index], 1);
  const Point newest = points.back();
  g.moveTo(newest.x, newest.y);
  for (std::size_t k = points.size() - 1; k-- > 0;) {
    // A copy, not a reference, because the erase below moves the elements of `points`.
    const Point q = points[k];
    g.lineTo(q.x, q.y);
    // Walks back from the newest point until one lies more than a plot width behind. That point
    // becomes the new left edge: with a width of 5 and points at 0, 3, 6 and 9, the walk from 9
    // stops at 3, the canvas goes to x = -3 and the point at 0 is erased.
    if (newest.x - q.x <= kPlotWidth) continue;
    // Taken before shift_ is overwritten; the tiles need the step, as their own positions may have
    // wrapped.
    const double change = q.x - shift_[index];
    shift_[index] = q.x;
    curve.setX(-q.x);
    points.erase(points.begin(), points.begin() + std::ptrdiff_t(k));
    // Were both curves to move the tiles, the grid would run at about twice the speed of the
    // curves.
    if (index == firstCurve_ && grid1_) {
      gridShift_ = q.x;
      for (auto& tile : {grid1_, grid2_}) tile->setX(tile->x() - change);
      // A tile gone wholly out on the left comes in again behind the other.
      if (grid1_->x() < -gridWidth_) grid1_->setX(grid2_->x() + gridWidth_);
      if (grid2_->x() < -gridWidth_) grid2_->setX(grid1_->x() + gridWidth_);
    } else if (index == firstCurve_) {
      gridShift_ = q.x;
    }
    break;
  }
}

void TwoWaveplantform::onRow(display::Event& e) {
  auto data = e.data().object<PhaseCheck::ShowOnceImg>();
  if (!data || !data->ln) return;
  if (data->boo) {
    // A hidden canvas is still drawn into by draw(), so it comes back with its current line.
    if (data->ln->parent() != curveLayer_.get()) curveLayer_->addChild(data->ln);
  } else {
    data->ln->removeFromParent();
  }
}

void TwoWaveplantform::onTouch(display::Event& e) {
  auto* te = dynamic_cast<display::TouchEvent*>(&e);
  if (!te) return;
  auto touch = te->getTouch(*this, display::TouchPhase::Moved);
  if (!touch) return;
  const Point before{touch->previousGlobalX(), touch->previousGlobalY()};
  const Point after{touch->globalX(), touch->globalY()};
  if (auto* p = parent()) {
    // Converting both points, not the difference, cancels the parent's own offset and leaves its
    // scale and rotation accounted for.
    const Point a = p->globalToLocal(before), b = p->globalToLocal(after);
    setX(x() + b.x - a.x);
    setY(y() + b.y - a.y);
  } else {
    setX(x() + after.x - before.x);
    setY(y() + after.y - before.y);
  }
}

void TwoWaveplantform::destory() {
  removeEventListeners(display::TouchEvent::TOUCH);
  // The rows are closed before removeChildren() takes the layers off; the histories are emptied as
  // well.
  for (auto& r : rows_)
    if (r) r->destory();
  for (auto& h : history_) h.clear();
  removeChildren();
  removeFromParent(true);
}

}  // namespace mech
