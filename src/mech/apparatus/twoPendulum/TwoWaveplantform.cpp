/*
 * Records two displacement curves and scrolls each once it outgrows the plot. draw turns a sample
 * into plot units, adds it to its history and redraws the line from newest to oldest; scrolling
 * shifts the canvas, so stored points keep their run coordinates. reset clears a run but keeps
 * firstCurve_, so the same curve goes on driving the grid.
 */
#include "mech/apparatus/twoPendulum/TwoWaveplantform.h"

#include <cmath>

#include "mech/oscillator/PhasePositionEvent.h"
#include "physics/model/Locale.h"

namespace mech {

namespace display = platform::display;
using display::Point;

namespace {
constexpr double kRowX = 44, kRowY = 200, kRowDx = 250, kRowDy = 50;
constexpr double kLineWidth = 3;
constexpr const char* kRowKeys[2] = {"twopendulum_curve_a", "twopendulum_curve_b"};
}  // namespace

std::shared_ptr<TwoWaveplantform> TwoWaveplantform::create(const std::shared_ptr<display::Image>& photo,
                                                           const std::shared_ptr<display::Texture>& grid) {
  return std::shared_ptr<TwoWaveplantform>(new TwoWaveplantform(photo, grid));
}

TwoWaveplantform::TwoWaveplantform(const std::shared_ptr<display::Image>& photo,
                                   const std::shared_ptr<display::Texture>& grid)
    : WaveformPanel(photo, grid) {
  auto& locale = physics::Locale::getInstance();
  for (int i = 0; i < 2; ++i) {
    curves_[i] = display::Canvas::create();
    curves_[i]->setTouchable(false);
    curves_[i]->graphics().lineStyle(kLineWidth, kColours[i], 1);
    curveLayer_->addChild(curves_[i]);
    rows_[i] = PhaseCheck::create({}, {}, kColours[i], 20);
    rows_[i]->setCheckLabel(locale.getProperty(kRowKeys[i]));
    rows_[i]->line = curves_[i];
    // Both rows land on y 200, at x 44 and 294.
    rows_[i]->setX(kRowX + kRowDx * (i % 2));
    rows_[i]->setY(kRowY + kRowDy * (i / 2));
    rows_[i]->addEventListener(PhasePositionEvent::SHOW_ONCE_IMG, [this](display::Event& e) { onRow(e); });
    rowLayer_->addChild(rows_[i]);
  }
}

void TwoWaveplantform::reset() {
  for (int i = 0; i < 2; ++i) {
    history_[i].clear();
    shift_[i] = 0;
    auto& g = curves_[i]->graphics();
    g.clear();
    g.lineStyle(kLineWidth, kColours[i], 1);
    curves_[i]->setX(0);
  }
  gridShift_ = 0;
  setGridOffset(0);
}

void TwoWaveplantform::draw(int index, double t, double pos) {
  if (index < 0 || index > 1) return;
  // With the header's scales, 1000 ms and 50 units become (100, -20).
  const Point p{t / kMsPerUnit, -pos / kDisplacementPerUnit};
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
  auto& points = history_[index];
  // Samples less than one plot unit from the last add nothing visible and are dropped.
  if (!points.empty() && std::hypot(p.x - points.back().x, p.y - points.back().y) < 1) return;
  points.push_back(p);
  if (points.size() > kMaxPoints) points.erase(points.begin(), points.end() - kMaxPoints);
  if (firstCurve_ < 0) firstCurve_ = index;

  auto& curve = *curves_[index];
  auto& g = curve.graphics();
  g.clear();
  g.lineStyle(kLineWidth, kColours[index], 1);
  const Point newest = points.back();
  g.moveTo(newest.x, newest.y);
  for (std::size_t k = points.size() - 1; k-- > 0;) {
    const Point q = points[k];
    g.lineTo(q.x, q.y);
    // The line is drawn to q before this test, so it reaches past the left edge. With the newest
    // point at x 500, a q at 89 is the first out of view: the canvas moves to -89 and q stays as
    // the oldest point.
    if (newest.x - q.x <= kPlotWidth) continue;
    const double change = q.x - shift_[index];
    shift_[index] = q.x;
    curve.setX(-q.x);
    points.erase(points.begin(), points.begin() + std::ptrdiff_t(k));
    if (index == firstCurve_) {
      gridShift_ = q.x;
      scrollGrid(change);
    }
    break;
  }
}

void TwoWaveplantform::destory() {
  // Touches stop first, before the rows and children they could reach are gone.
  stopTouches();
  for (auto& r : rows_)
    if (r) r->destory();
  for (auto& h : history_) h.clear();
  removeChildren();
  removeFromParent(true);
}

}  // namespace mech
