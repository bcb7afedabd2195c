/*
 * Collects one history of points per ball and redraws that ball's line whenever a new point is
 * kept. When a redraw reports that older points have left the window, they are dropped, and the
 * governing line's shift moves all lines and the grid together. The check rows only attach lines
 * to the trace layer or detach them, so drawing does not depend on what is visible.
 */
#include "mech/apparatus/forcedVibration/VibrationWaveform.h"

#include <cmath>

#include "mech/oscillator/PhasePositionEvent.h"
#include "physics/model/Locale.h"

namespace mech {

namespace display = platform::display;

namespace {
constexpr double kRowX = 44, kRowColumn = 250, kRowTop = 200, kRowGap = 50;
// The row's colour as a swatch of its line left of the check box: the
// labels are white, since the darker line colours cannot be read on the frame.
constexpr double kSwatchLeft = -22, kSwatchRight = -4, kRowMiddle = 16;
constexpr std::uint32_t kLabelColour = 0xFFFFFF;
constexpr const char* kRowKeys[VibrationWaveform::kBalls] = {"forced_ball_a", "forced_ball_b", "forced_ball_c",
                                                            "forced_ball_d", "forced_ball_e"};
}  // namespace

std::shared_ptr<VibrationWaveform> VibrationWaveform::create(const std::shared_ptr<display::Image>& photo,
                                                             const std::shared_ptr<display::Texture>& grid) {
  return std::shared_ptr<VibrationWaveform>(new VibrationWaveform(photo, grid));
}

VibrationWaveform::VibrationWaveform(const std::shared_ptr<display::Image>& photo,
                                     const std::shared_ptr<display::Texture>& grid)
    : window_(grid), photo_(photo) {
  addChild(window_.gridLayer());
  PlotWindow::placePhoto(photo_);
  if (photo_) addChild(photo_);
  traceLayer_ = PlotWindow::traceLayer();
  addChild(traceLayer_);
  auto& locale = physics::Locale::getInstance();
  for (int i = 0; i < kBalls; ++i) {
    lines_[i] = display::Canvas::create();
    lines_[i]->setTouchable(false);
    traceLayer_->addChild(lines_[i]);
    auto row = PhaseCheck::create({}, {}, kLabelColour, 20);
    auto swatch = display::Canvas::create();
    swatch->setTouchable(false);
    swatch->graphics().lineStyle(PlotWindow::kLineWidth * 2, kColours[i], 1);
    swatch->graphics().moveTo(kSwatchLeft, kRowMiddle);
    swatch->graphics().lineTo(kSwatchRight, kRowMiddle);
    row->addChild(swatch);
    // The row carries its line, which onRow gets back in the event data.
    row->line = lines_[i];
    row->setCheckLabel(locale.getProperty(kRowKeys[i]));
    // Rows fill two columns from left to right: row 3 stands at x 44 + 250 = 294, y 200 + 50 =
    // 250.
    row->setX(kRowX + (i % 2) * kRowColumn);
    row->setY(kRowTop + (i / 2) * kRowGap);
    row->addEventListener(PhasePositionEvent::SHOW_ONCE_IMG, [this](display::Event& e) { onRow(e); });
    addChild(row);
    rows_[i] = row;
  }
}

void VibrationWaveform::draw(int i, int t, double p) {
  if (i < 0 || i >= kBalls) return;
  auto& h = histories_[i];
  // A shift of 10 at 1000 ms becomes the point (20, 32).
  const display::Point s{t / kMsPerUnit, p * kShiftScale};
  // With an unchanged shift, a new point is kept once 150 ms have passed. The first point of a
  // history is always kept.
  if (!h.empty() && std::hypot(s.x - h.back().x, s.y - h.back().y) < kMinStep) return;
  h.push_back(s);
  if (firstLine_ < 0) firstLine_ = i;
  ++redraws_[i];
  const auto first = PlotWindow::redraw(*lines_[i], h, kColours[i]);
  if (!first) return;
  // Read before the erase, since the index refers to the untrimmed history.
  const double shift = -h[*first].x;
  h.erase(h.begin(), h.begin() + std::ptrdiff_t(*first));
  if (i != firstLine_) return;
  // Detached lines are shifted too, so a line shown again is in step with the rest.
  for (auto& l : lines_) l->setX(shift);
  window_.scrollTo(shift);
}

void VibrationWaveform::reset() {
  for (int i = 0; i < kBalls; ++i) {
    histories_[i].clear();
    lines_[i]->graphics().clear();
    lines_[i]->setX(0);
  }
  window_.reset();
}

void VibrationWaveform::onRow(display::Event& e) {
  auto data = e.data().object<PhaseCheck::ShowOnceImg>();
  if (!data || !data->ln) return;
  if (data->boo) {
    if (data->ln->parent() != traceLayer_.get()) traceLayer_->addChild(data->ln);
  } else {
    // lines_ still owns the canvas, so a hidden line survives and can be attached again.
    data->ln->removeFromParent();
  }
}

void VibrationWaveform::destory() {
  for (auto& r : rows_)
    if (r) r->destory();
}

}  // namespace mech
