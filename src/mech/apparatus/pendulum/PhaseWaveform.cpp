/*
 * Collects the points of a run and redraws its curve with each new one, keeping two lists: window_
 * holds what the plot now shows, and head_ the run's first stretch up to the first scroll.
 * drawBegin() opens a run, draw() feeds it, and stopDraw() returns to head_. Without a drawBegin()
 * the other two do nothing.
 */
#include "mech/apparatus/pendulum/PhaseWaveform.h"

#include <algorithm>
#include <cmath>

#include "mech/oscillator/PhasePositionEvent.h"

namespace mech {

namespace display = platform::display;
using display::Point;

namespace {
constexpr double kRowX = 44, kRowTop = 200, kRowGap = 50;
constexpr double kOldAlpha = 0.6;
constexpr double kLineWidth = 3;
}  // namespace

std::shared_ptr<PhaseWaveform> PhaseWaveform::create(const std::shared_ptr<display::Image>& photo,
                                                     const std::shared_ptr<display::Texture>& grid) {
  return std::shared_ptr<PhaseWaveform>(new PhaseWaveform(photo, grid));
}

PhaseWaveform::PhaseWaveform(const std::shared_ptr<display::Image>& photo,
                             const std::shared_ptr<display::Texture>& grid)
    : WaveformPanel(photo, grid) {}

void PhaseWaveform::drawBegin(const std::string& bl, const std::string& mass) {
  if (current_) {
    current_->setAlpha(kOldAlpha);
    // The older curves only leave the plot; curves_ still holds them, so their rows can bring them
    // back.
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
  row->line = current_;
  row->setX(kRowX);
  row->addEventListener(PhasePositionEvent::SHOW_ONCE_IMG, [this](display::Event& e) { onRow(e); });
  rows_.push_front(row);
  rowLayer_->addChild(row);
  while (int(rows_.size()) > kMaxRows) {
    auto old = rows_.back();
    rows_.pop_back();
    if (old->line) std::erase(curves_, old->line);
    old->destory();
  }
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    rows_[i]->setY(kRowTop + kRowGap * double(i));
    if (!inPlot(rows_[i]->line)) rows_[i]->setIsSelected(false);
  }
  // Advanced before the first point is drawn, so the first run takes colour 1 and the seventh
  // colour 1 again.
  colorIndex_ = (colorIndex_ + 1) % 6;
  shift_ = 0;
  current_->setX(0);
  setGridOffset(0);
}

void PhaseWaveform::draw(double t, double pos) {
  if (!current_) return;
  // For example, 1000 ms and 50 units to the right give the point (100, −20). A point less than 1
  // unit from the last one is dropped.
  const Point p{t / kMsPerUnit, -pos / kDisplacementPerUnit};
  if (!window_.empty()) {
    const Point& last = window_.back();
    if (std::hypot(p.x - last.x, p.y - last.y) < 1) return;
  }
  window_.push_back(p);
  if (headPhase_) head_.push_back(p);
  redraw(window_, true);
}

// Draws from the newest point backwards. With the newest at x 412 and an older one at 1.5, the
// span of 410.5 exceeds 410: the curve shifts left by 1.5 and the points before that one are
// erased.
void PhaseWaveform::redraw(const std::vector<Point>& points, bool scrolls) {
  auto& g = current_->graphics();
  g.clear();
  if (points.empty()) return;
  g.lineStyle(kLineWidth, kColours[colorIndex_], 1);
  const Point newest = points.back();
  g.moveTo(newest.x, newest.y);
  for (std::size_t k = points.size() - 1; k-- > 0;) {
    const Point& q = points[k];
    g.lineTo(q.x, q.y);
    if (scrolls && newest.x - q.x > kPlotWidth) {
      headPhase_ = false;
      const double oldShift = shift_;
      shift_ = q.x;
      current_->setX(-q.x);
      window_.erase(window_.begin(), window_.begin() + std::ptrdiff_t(k));
      scrollGrid(shift_ - oldShift);
      // The points are window_ itself here, so q and k no longer match after the erase and the
      // loop must end.
      break;
    }
  }
}

void PhaseWaveform::stopDraw() {
  if (!current_) return;
  shift_ = 0;
  current_->setX(0);
  setGridOffset(0);
  redraw(head_, false);
}

void PhaseWaveform::destory() {
  stopTouches();
  for (auto& r : rows_) r->destory();
  rows_.clear();
  curves_.clear();
  current_.reset();
  removeFromParent(true);
}

}  // namespace mech
